#include "TextExportFile.h"

#include "GraphDateTime.h"
#include "GraphStrings.h"

#include "core/Windows1252.h"

#include <QFile>

#include <charconv>

namespace graph {
namespace {

// The loader's line buffer: the rest of a longer line is dropped.
constexpr qsizetype kLineLimit = 99;
constexpr qsizetype kValueStart = 20;

// The offsets of the caption texts in the control's string table.
enum TextId : int32_t {
    Type = 4,
    Max = 5,
    Min = 6,
    Timeframe = 7,
    Period = 8,
    Logger = 9,
    Humidity = 10,
    Temperature = 11
};

class Lines {
public:
    explicit Lines(QFile& file) : file_(file) {}
    // The next line without its line end; none at the end of the file.
    std::optional<QByteArray> Next() {
        if (file_.atEnd())
            return std::nullopt;
        QByteArray line = file_.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
        return line.left(kLineLimit);
    }

private:
    QFile& file_;
};

// The text after the first TAB; none without a TAB.
std::optional<QString> AfterTab(const std::optional<QByteArray>& line) {
    if (!line)
        return std::nullopt;
    const qsizetype tab = line->indexOf('\t');
    if (tab < 0)
        return std::nullopt;
    return FromWindows1252(std::string_view(*line).substr(static_cast<size_t>(tab) + 1));
}

// A value line: value and unit, the TAB between them a blank.
std::optional<QString> ValueText(const std::optional<QByteArray>& line) {
    std::optional<QString> text = AfterTab(line);
    if (!text)
        return std::nullopt;
    const qsizetype tab = text->indexOf(u'\t');
    if (tab < 0)
        return std::nullopt;
    (*text)[tab] = u' ';
    return text;
}

// The digits of a field of the row; none where a character is no digit.
std::optional<int> Digits(const QByteArray& row, qsizetype from, qsizetype count) {
    if (row.size() < from + count)
        return std::nullopt;
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (row[i] < '0' || row[i] > '9')
            return std::nullopt;
        value = value * 10 + (row[i] - '0');
    }
    return value;
}

std::optional<double> TimeStamp(const QByteArray& row) {
    const auto day = Digits(row, 0, 2), month = Digits(row, 3, 2), year = Digits(row, 6, 4);
    const auto hour = Digits(row, 11, 2), minute = Digits(row, 14, 2), second = Digits(row, 17, 2);
    if (!day || !month || !year || !hour || !minute || !second)
        return std::nullopt;
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return OleDateFrom(QDateTime(date, time));
}

// The number at the start of the text, its first comma a point, read up to the
// first character that cannot belong to it; 0 where no number starts.
double Number(QByteArray text) {
    const qsizetype comma = text.indexOf(',');
    if (comma >= 0)
        text[comma] = '.';
    qsizetype start = 0;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t'))
        ++start;
    if (start < text.size() && text[start] == '+')
        ++start;
    const char* first = text.constData() + start;
    const char* last = text.constData() + text.size();
    // Only a sign, a digit or a point begins a number (no "inf" or "nan").
    const char* digit = first < last && *first == '-' ? first + 1 : first;
    if (digit == last || !((*digit >= '0' && *digit <= '9') || *digit == '.'))
        return 0.0;
    double value = 0.0;
    std::from_chars(first, last, value);
    return value;
}

struct Header {
    QString id, type, period;
    std::vector<std::pair<QString, QString>> channels; // the minimum and the maximum line's text
};

std::optional<Header> ReadHeader(Lines& lines) {
    Header header;
    const std::optional<QString> id = AfterTab(lines.Next());
    lines.Next();
    const std::optional<QString> type = AfterTab(lines.Next());
    const std::optional<QString> period = AfterTab(lines.Next());
    const std::optional<QString> a = ValueText(lines.Next());
    const std::optional<QString> b = ValueText(lines.Next());
    const std::optional<QByteArray> seventh = lines.Next();
    if (!id || !type || !period || !a || !b || !seventh)
        return std::nullopt;
    header = {*id, *type, *period, {{*a, *b}}};
    if (!seventh->isEmpty()) {
        const std::optional<QString> c = ValueText(seventh);
        const std::optional<QString> d = ValueText(lines.Next());
        if (!c || !d || !lines.Next())
            return std::nullopt;
        header.channels.emplace_back(*c, *d);
    }
    // The column titles.
    if (!lines.Next())
        return std::nullopt;
    return header;
}

QString RangeText(double first, double last) {
    const auto text = [](double date) {
        const QDateTime dateTime = DateTimeFromOle(date);
        return DateOnlyText(dateTime) + u' ' + TimeOnlyText(dateTime);
    };
    return text(first) + QStringLiteral(" - ") + text(last);
}

QString Caption(const Header& header, const std::pair<QString, QString>& minMax, const QString& range,
                int32_t language) {
    const auto text = [language](TextId id) { return GraphString(language + id); };
    const auto& [minimum, maximum] = minMax;
    QString caption = text(Logger) + u' ' + header.id + QStringLiteral("; ") + text(Type) + u' ' +
                      header.type + QStringLiteral("; ");
    if (header.channels.size() > 1)
        caption += text(minimum.contains(u'%') ? Humidity : Temperature) + u' ';
    // The export writes the minimum line first: each label names its own value.
    return caption + text(Max) + u' ' + maximum + QStringLiteral(" / ") + text(Min) + u' ' + minimum +
           QStringLiteral("; ") + text(Timeframe) + u' ' + range + QStringLiteral("; ") + text(Period) +
           u' ' + header.period;
}

} // namespace

std::optional<TextExport> ReadTextExport(const QString& file, int32_t language) {
    QFile f(file);
    if (file.isEmpty() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    Lines lines(f);
    const std::optional<Header> header = ReadHeader(lines);
    if (!header)
        return std::nullopt;
    const bool twoChannels = header->channels.size() > 1;
    TextExport loaded;
    loaded.channels.resize(header->channels.size());
    while (const std::optional<QByteArray> row = lines.Next()) {
        const std::optional<double> date = TimeStamp(*row);
        if (!date)
            continue;
        const QByteArray values = row->mid(kValueStart);
        const qsizetype tab = values.indexOf('\t');
        if (twoChannels && tab < 0)
            continue;
        loaded.dates.push_back(*date);
        loaded.channels[0].values.push_back(Number(twoChannels ? values.left(tab) : values));
        if (twoChannels)
            loaded.channels[1].values.push_back(Number(values.mid(tab + 1)));
    }
    if (loaded.dates.empty())
        return std::nullopt;
    const QString range = RangeText(loaded.dates.front(), loaded.dates.back());
    for (size_t c = 0; c < loaded.channels.size(); ++c)
        loaded.channels[c].caption = Caption(*header, header->channels[c], range, language);
    return loaded;
}

} // namespace graph
