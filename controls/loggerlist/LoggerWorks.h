/*
 * Declares a widget that builds each logger row from separate child elements and lets a host drive
 * it through indexed calls. CreateValue hands out a row index, which the row getters and setters,
 * SelectValue and DestroyValue then take. The elements sit in arrays_, one array for each Element,
 * while row colours and memory levels are kept in vectors under the same index. User input on the
 * elements comes in through eventFilter and leaves as signals that carry the row index.
 */
#pragma once

#include "ElementArray.h"
#include "Instances.h"
#include "RowInput.h"
#include "RowPool.h"

#include "platform/PropertyBag.h"
#include "platform/widgets/Dispatch.h"

#include <QFont>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QScrollBar;

using kertix::RowElement;

// The list of found loggers: a header of column buttons and one row per logger
// with status icon, ID, name, type, memory bar and Read, Start and Online
// buttons; one row can be selected.
class LoggerWorks : public QWidget, public platform::AutomationControl {
    Q_OBJECT
    Q_PROPERTY(uint32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QFont Font READ Font WRITE setControlFont)
    Q_PROPERTY(QString HeadID READ HeadID WRITE setHeadID)
    Q_PROPERTY(QString HeadName READ HeadName WRITE setHeadName)
    Q_PROPERTY(QString HeadType READ HeadType WRITE setHeadType)
    Q_PROPERTY(uint32_t SelectBackColor READ SelectBackColor WRITE setSelectBackColor)
    Q_PROPERTY(uint32_t SelectForeColor READ SelectForeColor WRITE setSelectForeColor)
    Q_PROPERTY(bool AutoUpdate READ AutoUpdate WRITE setAutoUpdate)

public:
    // A new control, as placed without saved settings.
    explicit LoggerWorks(QWidget* parent = nullptr);
    // Unloads every row, highest index first.
    ~LoggerWorks() override;

    platform::Dispatch& Automation() override { return dispatch_; }

    void DoPropExchange(platform::PropertyExchange& px);
    bool IsModified() const { return modified_; }

    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t color);
    QFont Font() const { return font_; }
    // The setter is not called setFont because that would hide QWidget::setFont. Font returns
    // font_, so it need not agree with QWidget::font.
    void setControlFont(const QFont& font);
    QString HeadID() const;
    void setHeadID(const QString& text);
    QString HeadName() const;
    void setHeadName(const QString& text);
    QString HeadType() const;
    void setHeadType(const QString& text);
    uint32_t SelectBackColor() const { return selectBackColor_; }
    void setSelectBackColor(uint32_t color);
    uint32_t SelectForeColor() const { return selectForeColor_; }
    void setSelectForeColor(uint32_t color);
    bool AutoUpdate() const { return autoUpdate_; }
    void setAutoUpdate(bool autoUpdate);
    int16_t SelectedIndex() const { return selectedIndex_; }

    // A Q_PROPERTY has no room for an index, so the row values are pairs of invokable methods. In
    // each setter the index comes first and the new value last.
    Q_INVOKABLE uint32_t ValueBackColor(int16_t Index) const;
    Q_INVOKABLE void setValueBackColor(int16_t Index, uint32_t Value);
    Q_INVOKABLE uint32_t ValueForeColor(int16_t Index) const;
    Q_INVOKABLE void setValueForeColor(int16_t Index, uint32_t Value);
    // The row's index, or -1 when no index up to 32000 is free.
    Q_INVOKABLE int16_t CreateValue();
    Q_INVOKABLE QString LoggerID(int16_t Index) const;
    Q_INVOKABLE void setLoggerID(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerName(int16_t Index) const;
    Q_INVOKABLE void setLoggerName(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerType(int16_t Index) const;
    Q_INVOKABLE void setLoggerType(int16_t Index, const QString& Value);
    // The level is the return value, while colour and tooltip travel through the two references.
    // The setter takes them by non-const reference too, so a caller must pass variables; a literal
    // does not bind.
    Q_INVOKABLE double LoggerMemoryLevel(int16_t Index, uint32_t& Color, QString& ToolTipText) const;
    Q_INVOKABLE void setLoggerMemoryLevel(int16_t Index, uint32_t& Color, QString& ToolTipText, double Value);
    Q_INVOKABLE bool LoggerMemoryLevelVisible(int16_t Index) const;
    Q_INVOKABLE void setLoggerMemoryLevelVisible(int16_t Index, bool Value);
    Q_INVOKABLE QString ReadCaption(int16_t Index) const;
    Q_INVOKABLE void setReadCaption(int16_t Index, const QString& Value);
    Q_INVOKABLE bool ReadEnabled(int16_t Index) const;
    Q_INVOKABLE void setReadEnabled(int16_t Index, bool Value);
    Q_INVOKABLE QString StartCaption(int16_t Index) const;
    Q_INVOKABLE void setStartCaption(int16_t Index, const QString& Value);
    Q_INVOKABLE bool StartEnabled(int16_t Index) const;
    Q_INVOKABLE void setStartEnabled(int16_t Index, bool Value);
    Q_INVOKABLE QString OnLineCaption(int16_t Index) const;
    Q_INVOKABLE void setOnLineCaption(int16_t Index, const QString& Value);
    Q_INVOKABLE bool OnLineEnabled(int16_t Index) const;
    Q_INVOKABLE void setOnLineEnabled(int16_t Index, bool Value);
    Q_INVOKABLE void DestroyValue(int16_t Index);
    Q_INVOKABLE void SelectValue(int16_t Index);
    Q_INVOKABLE QPixmap LoggerStatus(int16_t Index, QString& ToolTipText) const;
    Q_INVOKABLE void setLoggerStatus(int16_t Index, QString& ToolTipText, const QPixmap& Value);

    // The elements of a row, in the order in which a row is unloaded.
    enum Element : size_t {
        // The enumerators serve as positions in arrays_, so moving one changes which array Find
        // reaches as well as the unload order. ElementCount stays last to give the number of
        // arrays and is not an element itself.
        lblStatus, imgStatus, lblID, lblName, lblType, lblMemory, shpMemoryLevel, shpMemoryProzent, cmdRead,
        cmdStart, cmdOnLine, TrennLine, fraValue, ElementCount
    };
    // The header buttons, left to right.
    enum Header : size_t { cmdStatus, cmdID, cmdName, cmdType, cmdMemoryLevel, cmdDummy0, cmdDummy1, cmdDummy2, HeaderCount };
    const RowElement* Find(Element array, int index) const { return arrays_[array].Find(index); }
    // Dereferences the slot without a test, so the button must already have been created.
    // HeaderCount is only the size and would index past the end.
    const RowElement& HeaderButton(Header button) const { return *header_[button]; }
    // This is the pool's own list, not a copy. A caller that creates or destroys rows while
    // walking it should walk a copy, since the order may change underneath.
    const std::vector<int16_t>& RowOrder() const { return arrays_.Stack().Order(); }
    QScrollBar& ScrollBar() const { return arrays_.ScrollBar(); }

signals:
    // The event interface, in event-position order.
    void LoggerValueMouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LoggerValueMouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LoggerValueMouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LoggerReadClick(int16_t Index);
    void LoggerStartClick(int16_t Index);
    void LoggerOnLineClick(int16_t Index);
    void DblClick(int16_t Index);
    void DragNewFile(const QStringList& FileName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The row elements' user actions become the control's events; a press on
    // free space clears the selection silently.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Gives a writable element even from a const method, which the getters and setters can share;
    // callers outside get a const one from Find.
    RowElement* IndexedElement(Element array, int16_t index) const;
    QString CaptionOf(Element array, int16_t index) const;
    void SetColumnText(Element array, Header column, int16_t index, const QString& text);
    void SetButtonCaption(Element array, int16_t index, const QString& text);
    bool EnabledOf(Element array, int16_t index) const;
    void SetEnabledOf(Element array, int16_t index, bool enabled);
    void PlaceInColumn(RowElement& element, Header column);
    void SetHeaderCaption(Header button, const QString& text);
    // The result is optional because no colour value is free to mean none: 0, for example, is
    // plain black.
    std::optional<uint32_t> Stored(const std::vector<uint32_t>& colors, int16_t index) const;
    void PaintRow(int16_t row, uint32_t back, uint32_t fore, bool selected);

    float HeaderBottom() const;
    void ArrangeHeader();
    void ArrangeValues();
    void PlaceCells(int16_t n, float rowHeight);
    void vsbValue_Change();
    // Takes the highest index, not a count. As index 0 is unused, an upper bound of 5 means five
    // rows but vectors of six entries.
    void ResizeRowArrays(size_t upperBound);

    kertix::RowPool arrays_;
    // Owns the header elements, and each deletes its own widget. Members are destroyed before the
    // QWidget base, so these widgets are already gone when the base deletes its remaining
    // children.
    std::array<std::unique_ptr<RowElement>, HeaderCount> header_;
    QFont surfaceFont_;
    QFont font_;
    uint32_t backColor_;
    uint32_t selectBackColor_;
    uint32_t selectForeColor_;
    bool autoUpdate_ = false;
    int16_t selectedIndex_ = -1;
    // By row index, index 0 unused; empty when released.
    std::vector<uint32_t> rowBackColors_;
    std::vector<uint32_t> rowForeColors_;
    // Runs parallel to the two colour vectors: one row index applies to all three, so they have to
    // be resized together.
    std::vector<double> rowMemoryLevels_;
    bool modified_ = false;
    platform::Dispatch dispatch_;
    kertix::InstanceCount instance_;
};
