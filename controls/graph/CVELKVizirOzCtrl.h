#pragma once

#include "ChartDrawing.h"
#include "GraphRecords.h"
#include "TableLayout.h"
#include "ViewNavigation.h"

#include "platform/PropertyBag.h"
#include "platform/widgets/Dispatch.h"
#include "platform/widgets/PersistentControl.h"

#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <span>

// The extended graph control: curves of data sets over a time axis. Its members
// carry the type library's names as properties, invokable methods and signals,
// so a host can call it directly or late-bound. The data sets belong to the
// module: every instance shows and changes the same sets, view and history.
class CVELKVizirOzCtrl : public QWidget,
                         public platform::AutomationControl,
                         public platform::PersistentControl,
                         private graph::ChartTable {
    Q_OBJECT
    Q_PROPERTY(bool autoUpdate READ autoUpdate WRITE setAutoUpdate)
    Q_PROPERTY(bool fastMode READ fastMode WRITE setFastMode)
    Q_PROPERTY(bool hasLoggerValuesTable READ hasLoggerValuesTable WRITE setHasLoggerValuesTable)
    Q_PROPERTY(bool hRasterVisible READ hRasterVisible WRITE setHRasterVisible)
    Q_PROPERTY(short language READ language WRITE setLanguage)
    Q_PROPERTY(QString printDate READ printDate WRITE setPrintDate)
    Q_PROPERTY(bool serveTips READ serveTips WRITE setServeTips)
    Q_PROPERTY(int serveTipsDelay READ serveTipsDelay WRITE setServeTipsDelay)
    Q_PROPERTY(bool vRasterVisible READ vRasterVisible WRITE setVRasterVisible)
    Q_PROPERTY(uint BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(uint ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(short BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(QFont Font READ font WRITE setFont)

public:
    explicit CVELKVizirOzCtrl(QWidget* parent = nullptr);
    ~CVELKVizirOzCtrl() override;

    bool autoUpdate() const { return autoUpdate_; }
    void setAutoUpdate(bool value);
    bool fastMode() const { return fastMode_; }
    void setFastMode(bool value);
    bool hasLoggerValuesTable() const { return hasLoggerValuesTable_; }
    void setHasLoggerValuesTable(bool value);
    bool hRasterVisible() const { return hRasterVisible_; }
    void setHRasterVisible(bool value);
    short language() const { return language_; }
    void setLanguage(short value);
    QString printDate() const { return printDate_; }
    void setPrintDate(const QString& value);
    bool serveTips() const { return serveTips_; }
    void setServeTips(bool value);
    int serveTipsDelay() const { return serveTipsDelay_; }
    void setServeTipsDelay(int value);
    bool vRasterVisible() const { return vRasterVisible_; }
    void setVRasterVisible(bool value);
    uint BackColor() const { return backColor_; }
    void setBackColor(uint value);
    uint ForeColor() const { return foreColor_; }
    void setForeColor(uint value);
    short BorderStyle() const { return borderStyle_; }
    void setBorderStyle(short value);

    Q_INVOKABLE int addSet(const QString& Caption, uint Color, bool BigPoints, int AlwaysBigPoints);
    // Late-bound form: the lists stand for the caller's arrays.
    Q_INVOKABLE void setValues(int setID, const QList<double>& Dates, const QList<double>& Values, int Count,
                               int setScaleValue, int setRound);
    void setValues(int32_t setID, std::span<const double> Dates, std::span<const double> Values,
                   int32_t Count, int32_t setScaleValue, int32_t setRound);
    Q_INVOKABLE void removeSet(int setID);
    Q_INVOKABLE int AddToolTip(int setID, int Index, const QString& Text, int Alignment);
    Q_INVOKABLE void RemoveToolTip(int ID);
    Q_INVOKABLE void rescanMinMax();
    Q_INVOKABLE bool hasTwoChannels(const QString& file);
    // A set per channel of a text export; the first set's id, or -1 for a file
    // that is not a readable export (nothing is added then).
    Q_INVOKABLE int addSetPerFile(const QString& file);
    Q_INVOKABLE void Refresh();

    // View navigation; all but the history members do nothing before the first addSet.
    Q_INVOKABLE void ScrollDown();
    Q_INVOKABLE void ScrollLeft();
    Q_INVOKABLE void ScrollRight();
    Q_INVOKABLE void ScrollUp();
    Q_INVOKABLE void ZoomHistoryBack();
    Q_INVOKABLE void ZoomHistoryClear();
    Q_INVOKABLE void ZoomHistorySnapshot();
    Q_INVOKABLE void ZoomIn();
    Q_INVOKABLE void ZoomOut();
    // The first and last point of the set in the view of the last drawing; 0 and 0 for an unknown set.
    Q_INVOKABLE void GetZooIndex(int setID, int& From, int& To) const;

    // The values table beside the plot.
    Q_INVOKABLE void AddLoggerToTable(int lglID, int setID);
    Q_INVOKABLE void RemoveLoggerFromTable(int setID);
    Q_INVOKABLE void LockTableValue();

    // Threshold lines, separators, set colours, the clipboard and printing.
    Q_INVOKABLE int AddSeparate(int setID, int Index);
    Q_INVOKABLE int AddTreshold(uint Color, int Visible, bool BigPoints, double Value);
    Q_INVOKABLE void ChangeSetColor(int setID, uint Color);
    Q_INVOKABLE bool ClipControl();
    // Any non-zero bColor (the automation true is -1) prints in colour.
    Q_INVOKABLE void PrintDiagram(short bColor);

    // Late-bound calls and events through this library's interfaces.
    platform::Dispatch& Automation() override { return dispatch_; }
    // The "Properties" verb opens the property page.
    platform::HResult DoVerb(int32_t verb) override;

    // Persisted properties with their defaults, in the order of the stored form.
    void DoPropExchange(platform::PropertyExchange& px) override;
    void OnResetState();

    bool HasSets() const { return hasSets_; }
    bool RightAxisUsed() const { return rightAxisUsed_; }
    const graph::TableSlot& Slot() const { return tableSlot_; }
    const graph::TableColumnWidths& ColumnWidths() const { return columnWidths_; }
    bool TableLocked() const { return tableLocked_; }
    int32_t LockX() const { return lockX_; }
    int32_t LockRow() const { return lockRow_; }
    // Where the caption block last ended on paper, and the page's bottom; 0 before the first page.
    int32_t PrintStripTop() const { return printStrip_.top; }
    int32_t PrintStripBottom() const { return printStrip_.bottom; }
    bool Dragging() const { return dragging_; }
    QRect DragRect() const { return dragRect_; }
    // The platform's modified flag of the hosting form.
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }

    // Draws the chart into any device; the window's paint event comes here too.
    void OnDraw(QPainter& painter, const QRect& bounds,
                graph::CurveDetail detail = graph::CurveDetail::PerColumn);

signals:
    // In the order of the event interface. The stock key events: virtual-key
    // codes with the Shift mask, and character codes.
    void KeyDown(short KeyCode, short Shift);
    void KeyPress(short KeyAscii);
    void KeyUp(short KeyCode, short Shift);
    void MouseActivity();
    void MouseMoveEx(int MouseX, int MouseY);
    void MouseOverValue(int setID, int Index, int MouseX, int MouseY);
    void RemovedFromTable(int lglID, int setID);
    void DblClick();

protected:
    // The version, the stock properties and the six settings both control families store.
    void ExchangeSharedProperties(platform::PropertyExchange& px);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private slots:
    void OnTipTimer();
    void OnFollowTimer();

private:
    void Changed(bool redraw);
    void RedrawIfAutoUpdate();
    // A full repaint; a drag-frame update redraws no chart.
    void Invalidate();
    void ScrollBy(graph::ScrollDirection direction);

    // The slot with its sets looked up: a first set that went (with another
    // instance) empties it and takes the table down.
    void CheckTableSlot();
    void DestroyTable();
    void FillValuesList();
    // The drawing's side of the values table.
    bool Shown() override;
    QRect Layout(const QFont& font, const QRect& rest) override;
    void Place(const QFont& font, const graph::PlotRectangle& plot) override;

    void DrawDragFrame(QPainter& painter) const;

    graph::ChartOptions Options(graph::CurveDetail detail);
    // A drawing onto a page or into a picture: the screen's state stays as it
    // is; the table's rectangle on that device when the drawing placed the table.
    std::optional<QRect> DrawOffScreen(QPainter& painter, const QRect& bounds, const QFont& font);
    // The values table on a page, its rows centred on point a.
    void PrintTable(QPainter& painter, const QFont& font, const QRect& tableRect, int32_t a);

    bool autoUpdate_ = true;
    bool fastMode_ = true;
    bool hasLoggerValuesTable_ = false;
    bool hRasterVisible_ = true;
    short language_ = 100;
    QString printDate_;
    bool serveTips_ = false;
    int serveTipsDelay_ = 0;
    bool vRasterVisible_ = true;
    uint backColor_ = 0xFFFFFF;
    uint foreColor_ = 0x000000;
    short borderStyle_ = 0;

    bool hasSets_ = false;
    bool rightAxisUsed_ = false;
    bool modified_ = false;
    QImage frame_; // the last screen drawing
    bool dragFrameOnly_ = false;

    graph::TableSlot tableSlot_;
    graph::TableColumnWidths columnWidths_;
    bool tableLocked_ = false;
    int32_t lockX_ = 0;
    int32_t lockRow_ = 0;
    graph::PrintStrip printStrip_;

    bool dragging_ = false;
    QPoint dragStart_;
    QPoint dragEnd_;
    QRect dragRect_;
    QRect lastDragRect_;

    QTimer tipTimer_;
    QTimer followTimer_;

    platform::Dispatch dispatch_;
};
