/*
 * Prints to a PDF file in a temporary directory of its own and reads the result back as text,
 * document data or pixels by running command line tools on it. Every printer from Make writes to
 * the same path, so a later print replaces the earlier one and has to be read after it. The
 * directory, with the PDF and the raster in it, goes when the object does.
 */
#pragma once

#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace graph_test {

// A PDF printer at the resolution, A4 unless told, and the tools that read back what it printed.
class PdfPrinter {
public:
    explicit PdfPrinter(int dpi = 300, QPageSize page = QPageSize(QPageSize::A4)) : dpi_(dpi), page_(page) {}

    QString Path() const { return dir_.filePath(QStringLiteral("page.pdf")); }
    std::shared_ptr<QPrinter> Make() const {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(Path());
        printer->setResolution(dpi_);
        printer->setPageSize(page_);
        return printer;
    }

    QString Text() const {
        return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Path(), QStringLiteral("-")});
    }
    QString Info() const { return Run(QStringLiteral("pdfinfo"), {Path()}); }
    // The first page at the printer's resolution, without smoothing.
    QImage Raster() const {
        const QString prefix = dir_.filePath(QStringLiteral("raster"));
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi_), QStringLiteral("-aa"), QStringLiteral("no"),
             QStringLiteral("-aaVector"), QStringLiteral("no"), QStringLiteral("-singlefile"), Path(),
             prefix});
        // With -singlefile the tool adds just .ppm to the prefix, without a page number.
        return QImage(prefix + QStringLiteral(".ppm"));
    }

private:
    // Waits without a time limit and returns standard output alone; a tool that does not start
    // gives an empty string.
    static QString Run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(-1);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    int dpi_;
    QPageSize page_;
    QTemporaryDir dir_;
};

} // namespace graph_test
