#pragma once

#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/GraphDataSets.h"
#include "controls/graph/GraphDateTime.h"
#include "controls/graph/LoggerValuesList.h"

#include "GraphTestSupport.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <memory>
#include <vector>

namespace graph_test {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    // The paints since the last call, once pending updates are done.
    int Take() {
        QCoreApplication::processEvents();
        const int n = paints_;
        paints_ = 0;
        return n;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int paints_ = 0;
};

// A shown control in the German locale with a chart font 16 pixels high.
class ControlTest : public GraphTest {
protected:
    static constexpr int kTextHeight = 16;

    void SetUp() override {
        GraphTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        control = MakeControl();
    }
    void TearDown() override {
        control.reset();
        QCoreApplication::processEvents();
        QLocale::setDefault(QLocale::c());
        GraphTest::TearDown();
    }

    static std::unique_ptr<CVELKVizirOzCtrl> MakeControl() {
        auto made = std::make_unique<CVELKVizirOzCtrl>();
        made->setFont(ChartFontOfHeight(kTextHeight));
        made->resize(800, 400);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }

    // A set of the values, one point an hour from 1 Mar 2024 on.
    int32_t AddSet(const std::vector<double>& values, uint32_t colour = 0x00A000, int alwaysBigPoints = 0) {
        const int32_t id = control->addSet(QStringLiteral("Set"), colour, false, alwaysBigPoints);
        SetValues(id, values);
        return id;
    }
    void SetValues(int32_t id, const std::vector<double>& values) {
        std::vector<double> dates;
        for (size_t i = 0; i < values.size(); ++i)
            dates.push_back(kDay + static_cast<double>(i) / 24);
        control->setValues(id, dates, values, static_cast<int32_t>(values.size()), 100, 1);
    }

    // Draws the control as the screen would; children (the values list) included.
    QImage Grab() { return control->grab().toImage(); }

    graph::LoggerValuesList* List() const { return graph::Module().ValuesList; }

    // The pixel of point i of a set as the last drawing placed it: the middle of its hot points.
    QPoint PixelOf(int32_t setID, int32_t i) const {
        QRect block;
        for (const graph::HotPointRecord& hot : graph::Module().HotPointList.All())
            if (hot.setID == setID && hot.Index == i)
                block |= QRect(hot.PixelX, hot.PixelY, 1, 1);
        EXPECT_FALSE(block.isNull()) << "no hot point for point " << i;
        return block.center();
    }

    const double kDay = graph::OleDateFrom(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    std::unique_ptr<CVELKVizirOzCtrl> control;
};

} // namespace graph_test
