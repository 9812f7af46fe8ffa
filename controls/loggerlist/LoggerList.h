/*
 * Declares a Qt widget that keeps its rows as parallel arrays of elements: arrays_ has one array
 * for each Element value, and the elements of a row share one int16_t index. Callers reach a row
 * through the invokable getters and setters, or by name through the Dispatch object, and user
 * actions caught by eventFilter leave as signals. CreateValue hands out the index that the other
 * row calls take, and DestroyValue ends its use. Whole-control settings sit in plain members that
 * DoPropExchange restores or saves, while modified_ records that they have changed.
 */
#pragma once

#include "ElementArray.h"
#include "Instances.h"
#include "RowInput.h"
#include "RowPool.h"

#include "platform/PropertyBag.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/PersistentControl.h"

#include <QFont>
#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>

// Naming the class is enough here, because this header only passes a reference to it; code that
// calls the bar has to include QScrollBar itself.
class QScrollBar;

using kertix::RowElement;

// The legend list of loaded data sets: one row per data set with its channel
// check boxes and colour swatches, and an optional threshold row on top.
// Members keep the type library's names; a host calls them late bound through
// Automation() and receives the events as signals, synchronously.
class LoggerList : public QWidget, public platform::AutomationControl, public platform::PersistentControl {
    Q_OBJECT
    Q_PROPERTY(uint32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(int32_t ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(bool Enabled READ StoredEnabled WRITE setStoredEnabled)
    Q_PROPERTY(QFont Font READ Font WRITE setControlFont)
    Q_PROPERTY(int16_t ValueCounter READ ValueCounter)
    Q_PROPERTY(bool AutoUpdate READ AutoUpdate WRITE setAutoUpdate)
    Q_PROPERTY(bool Treshold READ Treshold WRITE setTreshold)
    Q_PROPERTY(int16_t TresholdID READ TresholdID)

public:
    // A new control: the start values of a control placed without saved settings.
    explicit LoggerList(QWidget* parent = nullptr);
    // The end of the control unloads every row, highest index first, without events.
    ~LoggerList() override;

    // Hands out a reference to a member, so it must not be used after the control is destroyed.
    platform::Dispatch& Automation() override { return dispatch_; }

    // Restores (loading) or saves the persisted settings.
    void DoPropExchange(platform::PropertyExchange& px) override;
    bool IsModified() const { return modified_; }
    // Takes both values: a host can clear the flag once it has saved the settings, while
    // MarkChanged can only set it.
    void SetModifiedFlag(bool modified) { modified_ = modified; }

    // Background colours are unsigned but ForeColor is signed. The Q_PROPERTY lines above state
    // the same types, so a change here has to be made there too.
    uint32_t BackColor() const { return backColor_; }
    void setBackColor(uint32_t color);
    int32_t ForeColor() const { return foreColor_; }
    void setForeColor(int32_t color);
    // Returns the stored setting and not QWidget::isEnabled(). It starts as false although a new
    // Qt widget is enabled, so the two can differ and must not be swapped for each other.
    bool StoredEnabled() const { return enabled_; }
    void setStoredEnabled(bool enabled);
    // Returns font_, the font for row elements. The font used for measuring is surfaceFont_, a
    // separate member that can hold a different one.
    QFont Font() const { return font_; }
    void setControlFont(const QFont& font);
    int16_t ValueCounter() const;
    bool AutoUpdate() const { return autoUpdate_; }
    void setAutoUpdate(bool autoUpdate);
    bool Treshold() const { return treshold_; }
    void setTreshold(bool treshold);
    // Read-only for callers, as the property has no setter. It stays at -1 until the control
    // assigns a value.
    int16_t TresholdID() const { return tresholdId_; }

    // From here on each getter has a setter named set plus the getter's name, and both take the
    // row index first. Q_INVOKABLE registers them with the meta-object system, so renaming one
    // breaks callers that look it up by name at run time without a compile error.
    Q_INVOKABLE uint32_t ValueBackColor(int16_t Index) const;
    Q_INVOKABLE void setValueBackColor(int16_t Index, uint32_t Value);
    Q_INVOKABLE QString LoggerName(int16_t Index) const;
    Q_INVOKABLE void setLoggerName(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerType(int16_t Index) const;
    Q_INVOKABLE void setLoggerType(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerFrom(int16_t Index) const;
    Q_INVOKABLE void setLoggerFrom(int16_t Index, const QString& Value);
    Q_INVOKABLE double LoggerTimeFrom(int16_t Index) const;
    Q_INVOKABLE void setLoggerTimeFrom(int16_t Index, double Value);
    Q_INVOKABLE QString LoggerTo(int16_t Index) const;
    Q_INVOKABLE void setLoggerTo(int16_t Index, const QString& Value);
    Q_INVOKABLE double LoggerTimeTo(int16_t Index) const;
    Q_INVOKABLE void setLoggerTimeTo(int16_t Index, double Value);
    Q_INVOKABLE QString LoggerPeriode(int16_t Index) const;
    Q_INVOKABLE void setLoggerPeriode(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerMinMax(int16_t Index) const;
    Q_INVOKABLE void setLoggerMinMax(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerXMinMax(int16_t Index) const;
    Q_INVOKABLE void setLoggerXMinMax(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerYMinMax(int16_t Index) const;
    Q_INVOKABLE void setLoggerYMinMax(int16_t Index, const QString& Value);
    Q_INVOKABLE bool LoggerCheck(int16_t Index) const;
    Q_INVOKABLE void setLoggerCheck(int16_t Index, bool Value);
    Q_INVOKABLE bool LoggerXCheck(int16_t Index) const;
    Q_INVOKABLE void setLoggerXCheck(int16_t Index, bool Value);
    Q_INVOKABLE bool LoggerYCheck(int16_t Index) const;
    Q_INVOKABLE void setLoggerYCheck(int16_t Index, bool Value);
    Q_INVOKABLE uint32_t LoggerColor(int16_t Index) const;
    Q_INVOKABLE void setLoggerColor(int16_t Index, uint32_t Value);
    Q_INVOKABLE uint32_t LoggerXColor(int16_t Index) const;
    Q_INVOKABLE void setLoggerXColor(int16_t Index, uint32_t Value);
    Q_INVOKABLE uint32_t LoggerYColor(int16_t Index) const;
    Q_INVOKABLE void setLoggerYColor(int16_t Index, uint32_t Value);
    Q_INVOKABLE QString LoggerCaptionX(int16_t Index) const;
    Q_INVOKABLE void setLoggerCaptionX(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerCaptionY(int16_t Index) const;
    Q_INVOKABLE void setLoggerCaptionY(int16_t Index, const QString& Value);
    Q_INVOKABLE QString LoggerCaptionExtraLine(int16_t Index) const;
    Q_INVOKABLE void setLoggerCaptionExtraLine(int16_t Index, const QString& Value);
    // Has an empty body: the name stays callable, but a call changes nothing and repaints nothing.
    Q_INVOKABLE void Refresh() {}
    // The new row's index, or -1 when no index up to 32000 is free.
    Q_INVOKABLE int16_t CreateValue(bool X_Visible = false, bool Y_Visible = false, bool ExtraLine = false);
    Q_INVOKABLE void DestroyValue(int16_t Index);
    // The threshold calls take a line number and no row index, so a value returned by CreateValue
    // does not belong here.
    Q_INVOKABLE QString TresholdLineValue(int16_t Line) const;
    Q_INVOKABLE void setTresholdLineValue(int16_t Line, const QString& Value);
    Q_INVOKABLE uint32_t TresholdColor(int16_t Line) const;
    Q_INVOKABLE void setTresholdColor(int16_t Line, uint32_t Value);
    Q_INVOKABLE bool TresholdCheck(int16_t Line) const;
    Q_INVOKABLE void setTresholdCheck(int16_t Line, bool Value);
    Q_INVOKABLE bool TresholdEnabled(int16_t Line) const;
    Q_INVOKABLE void setTresholdEnabled(int16_t Line, bool Value);

    // The elements of the rows, in the order in which a row is unloaded.
    enum Element : size_t {
        // Each enumerator is the subscript of its array in arrays_: lblColor is 0, fraValue is 18
        // and ElementCount is 19. A new element must go in before ElementCount and at the same
        // position in the list from which arrays_ is built, or lookups would reach the wrong kind
        // of element.
        lblColor, chkLogger, lblLogger, lblColorX, chkX, lblColorY, chkY, lblType, lblFrom, lblTimeFrom,
        lblTo, lblTimeTo, lblPeriode, lblMinMax, lblMinMaxX, lblMinMaxY, lblExtraLine, TrennLine, fraValue,
        ElementCount
    };
    // The element n of an array; tests and the host's layouts read rows through it.
    const RowElement* Find(Element array, int index) const { return arrays_[array].Find(index); }
    // Gives a reference to the live list, not a copy. Creating or destroying a row can change it,
    // so a caller that does so while looping over it needs its own copy.
    const std::vector<int16_t>& RowOrder() const { return arrays_.Stack().Order(); }
    // Const only as far as the control is concerned: the caller gets a bar it can change.
    QScrollBar& ScrollBar() const { return arrays_.ScrollBar(); }

signals:
    // The event interface, in event-position order.
    void LoggerValueMouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LoggerValueMouseMove(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void LoggerValueMouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    // KeyAscii is passed by non-const reference so that a directly connected slot can replace the
    // key. This needs the synchronous delivery described above; a queued connection cannot carry
    // such a reference.
    void LoggerValueKeyPress(int16_t Index, int16_t& KeyAscii);
    void LoggerCheckClick(int16_t Index);
    void LoggerColorClick(int16_t Index);
    void LoggerCheckXClick(int16_t Index);
    void LoggerColorXClick(int16_t Index);
    void LoggerCheckYClick(int16_t Index);
    void LoggerColorYClick(int16_t Index);
    void KeyDown(int16_t KeyCode, int16_t Shift);
    // Takes the key by value, so a slot cannot change it, unlike the row event
    // LoggerValueKeyPress.
    void KeyPress(int16_t KeyAscii);
    void KeyUp(int16_t KeyCode, int16_t Shift);
    void MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    void MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    void MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    void DragNewFile(const QStringList& FileName);
    void LoggerTresholdColorClick(int16_t Line);
    void LoggerTresholdCheckClick(int16_t Line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The row elements' user actions become the control's events.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Qt delivers the drop only if this handler, or a later drag move, has accepted the drag.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    RowElement* IndexedElement(Element array, int16_t index) const;
    QString CaptionOf(Element array, int16_t index) const;
    void SetCaptionOf(Element array, int16_t index, const QString& caption);
    void FitTextLine(RowElement& line, int16_t index);
    bool CheckOf(Element array, int16_t index) const;
    void SetCheckOf(Element array, int16_t index, bool value);
    uint32_t ColorOf(Element array, int16_t index) const;
    void SetColorOf(Element array, int16_t index, uint32_t color);
    void SetCheckCaption(RowElement* box, const QString& caption);
    void MoveTimeLabels(int16_t index, Element own, Element other, const QString& text);

    void BuildTemplates();
    float MeasureLineHeight();
    RowElement& LoadFresh(Element array, int16_t index);
    void PrepareFrame(RowElement& frame, float height);
    void PrepareElement(RowElement& element, const RowElement& frame);
    void BuildTresholdRow();
    void RemoveTresholdRow();
    RowElement* TresholdBox(int16_t line) const;
    RowElement* TresholdSwatch(int16_t line) const;

    void ArrangeValues();
    void vsbValue_Change();
    void OnCheckChanged(Element array, int16_t index);
    void OnRowMouse(Element array, int16_t index, kertix::MouseAction action, kertix::MouseArgs args);
    bool OnRowKey(int16_t index, const QKeyEvent& event);
    void OnRowClick(Element array, int16_t index);
    void FocusRule(int16_t index);
    void MarkChanged() { modified_ = true; }

    // Declared before the other members, hence built first and destroyed last among them. Its
    // initialiser therefore must not read a member declared below it.
    kertix::RowPool arrays_;
    QFont surfaceFont_; // the control surface's font: measuring
    QFont font_;        // the Font property: given to every new row element
    // Has no initialiser here, unlike foreColor_, so the constructor has to give it a value before
    // the first paint.
    uint32_t backColor_;
    int32_t foreColor_ = 0;
    bool enabled_ = false;
    int16_t backStyle_ = 0;
    int16_t borderStyle_ = 0;
    bool autoUpdate_ = false;
    bool busy_ = false; // a new check box is getting its first value
    bool treshold_ = false;
    // -1 stands for no threshold row. Valid row indexes are not negative, so it cannot be mistaken
    // for one.
    int16_t tresholdId_ = -1;
    bool modified_ = false;
    kertix::ClickTracker clicks_;
    platform::Dispatch dispatch_;
    kertix::InstanceCount instance_;
};
