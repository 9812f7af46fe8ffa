#pragma once

#include "PdfPrinter.h"

#include "TestSupport.h"
#include "WidgetApplication.h"

#include "app/ProgramHandlers.h"
#include "platform/widgets/PrintSetup.h"

#include <QPageLayout>
#include <QPrinter>
#include <QRectF>

#include <gtest/gtest.h>

#include <memory>

namespace graph_test {

// The print setup answered as when the user prints to a PDF file on A4: the
// program's own printer at its own resolution, writing to `pdf`, which reads
// the page back at the given resolution.
class A4PdfPrintTest : public ::testing::Test {
protected:
    explicit A4PdfPrintTest(int rasterDpi) : pdf(rasterDpi) {}

    void SetUp() override {
        platform::SetPrintSetupHandler([this](const platform::PrintSetupRequest&) {
            std::shared_ptr<QPrinter> printer = ui::MakeProgramPrinter();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf.Path());
            printer->setPageSize(QPageSize(QPageSize::A4));
            printable = printer->pageLayout().paintRect(QPageLayout::Inch);
            return printer;
        });
    }
    void TearDown() override { platform::SetPrintSetupHandler({}); }

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    graph_test::PdfPrinter pdf;
    QRectF printable; // inches
};

} // namespace graph_test
