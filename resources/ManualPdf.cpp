// Build step: prints a manual written in Markdown to a PDF file.
// Usage: morvale_manual_pdf <source.md> <output.pdf> <font family>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include <cstdio>

namespace {

constexpr qreal kBodyPointSize = 11.0;
constexpr int kResolutionDpi = 300;
constexpr qreal kMarginMm = 20.0;

int Fail(const char* what, const QString& path) {
    std::fprintf(stderr, "morvale_manual_pdf: %s %s\n", what, qPrintable(path));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: morvale_manual_pdf <source.md> <output.pdf> <font family>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return Fail("cannot read", args[1]);
    const QString markdown = QString::fromUtf8(source.readAll());

    QTextDocument document;
    QFont font(args[3]);
    font.setPointSizeF(kBodyPointSize);
    // No ligatures: text copied or extracted from the manual stays plain letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    document.setDefaultFont(font);
    document.setMarkdown(markdown);

    // Written through a temporary file, so a failed build leaves no half manual.
    QSaveFile output(args[2]);
    if (!output.open(QIODevice::WriteOnly))
        return Fail("cannot write", args[2]);
    {
        QPdfWriter pdf(&output);
        pdf.setResolution(kResolutionDpi);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                      QPageLayout::Millimeter));
        pdf.setTitle(document.toPlainText().section(u'\n', 0, 0));
        pdf.setCreator(QStringLiteral("Morvale"));
        document.print(&pdf);
    }
    if (!output.commit())
        return Fail("cannot write", args[2]);
    return 0;
}
