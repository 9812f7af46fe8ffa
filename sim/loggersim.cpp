// loggersim: plays data loggers for the program, on a serial line (a
// pseudo-terminal) and in infrared range (the infrared medium), until it is
// interrupted.

#include "BuiltInLoggers.h"
#include "LoggerSimulator.h"
#include "ScaledClock.h"
#include "comm/IdentityRecord.h"
#include "core/Conversions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <optional>

namespace {

constexpr int kUsageError = 2;
constexpr int kServeError = 1;
constexpr uint8_t kDefaultMemoryKb = 32;
constexpr int kMaxMemoryKb = 64;
constexpr double kMaxTimeScale = 100000.0;
constexpr uint32_t kFirstForeignDevice = 0x00F00001;
constexpr const char* kReadDeviceID = "F00001";

// A parsed logger and where it goes. Specs are collected in this form before the simulator exists,
// so a bad one ends the program with nothing placed.
struct LoggerSpec {
    sim::SimLoggerSetup Setup;
    bool Infrared = false;
};

std::optional<float> ParseType(const QString& text) {
    bool ok = false;
    const float code = text.toFloat(&ok);
    // The code must come back unchanged from its type byte, so a number that the byte cannot
    // express is refused. Zero and negative codes are refused before the conversion.
    if (!ok || code <= 0 || comm::TypeCodeFromByte(comm::TypeByteFromCode(code)) != code)
        return std::nullopt;
    return code;
}

// TYPE:ID with the type's built-in recording, TYPE:ID:@ROOM with a named one,
// or TYPE:ID:FILE with a memory image.
std::optional<sim::SimLoggerSetup> ParseLogger(const QString& spec, int memoryKb, uint8_t marker,
                                               QString& error) {
    // Splits at each colon, so an image path with a colon of its own makes four parts and is
    // refused.
    const QStringList parts = spec.split(':');
    if (parts.size() < 2 || parts.size() > 3) {
        error = "a logger is TYPE:ID, TYPE:ID:@ROOM or TYPE:ID:IMAGE, not \"" + spec + "\"";
        return std::nullopt;
    }
    const std::optional<float> type = ParseType(parts[0]);
    const std::string id = parts[1].toUpper().toStdString();
    if (!type) {
        error = "unknown logger type \"" + parts[0] + "\"";
        return std::nullopt;
    }
    if (id.size() != 6 || !HexToStr(id)) {
        error = "a logger ID is six hex digits, not \"" + parts[1] + "\"";
        return std::nullopt;
    }
    // A third part that starts with @ is taken as a room name, so an image file of such a name
    // needs a path in front, as in ./@week.
    const bool named = parts.size() == 3 && parts[2].startsWith(u'@');
    if (parts.size() == 2 || named) {
        const std::string room = named ? parts[2].mid(1).toStdString() : std::string();
        // A memoryKb of 0 means no size was given. The cast keeps the number whole because main
        // has refused sizes above 64 by then. The marker is not passed on: it applies to images
        // alone.
        std::optional<sim::SimLoggerSetup> builtIn = sim::BuiltInLogger(
            id, *type, static_cast<uint8_t>(memoryKb > 0 ? memoryKb : kDefaultMemoryKb), room);
        // The empty result goes back below as it is, so an error text is set exactly when there is
        // no setup. A named room gets its own text, as the type may be fine and the room wrong.
        if (!builtIn && named)
            error = "a ROOM is room, office or cold-room, and only types 4.0 to 4.2 have one, not \"" + spec + "\"";
        else if (!builtIn)
            error = "the built-in measurements are for types 1.5, 3.0, 3.1, 4.0 to 4.5, 5.0 to 5.3, 6.1, 6.2, "
                    "8.0 to 8.3, 9.0 and 9.3; give type " +
                    parts[0] + " an image file";
        return builtIn;
    }
    QFile file(parts[2]);
    if (!file.open(QIODevice::ReadOnly)) {
        error = "cannot read the image \"" + parts[2] + "\": " + file.errorString();
        return std::nullopt;
    }
    const QByteArray image = file.readAll();
    // Rounds up to whole kB: 32768 bytes make 32 kB and 32769 make 33. A size from --memory-kb
    // takes precedence.
    const int kb = memoryKb > 0 ? memoryKb : static_cast<int>((image.size() + 1023) / 1024);
    // An empty file has no size of its own and fails here unless --memory-kb gives one. With a
    // given size a shorter image passes and a longer one is refused; without one, 65537 bytes
    // already round to 65 kB.
    if (kb < 1 || kb > kMaxMemoryKb || image.size() > kb * 1024) {
        error = "the image \"" + parts[2] + "\" does not fit a logger memory of 1 to 64 kB";
        return std::nullopt;
    }
    sim::SimLoggerSetup setup;
    setup.LoggerID = id;
    setup.TypeCode = *type;
    setup.MemorySizeKb = static_cast<uint8_t>(kb);
    setup.EndMarkerByte = marker;
    setup.Image = image.toStdString();
    return setup;
}

// Two hex digits, the end-of-data marker byte of the loggers given by an image.
std::optional<uint8_t> ParseMarker(const QString& text) {
    bool ok = false;
    const uint32_t value = text.toUInt(&ok, 16);
    // The length is checked as well because F and 0FF also parse as hex numbers.
    if (!ok || text.size() != 2 || value > 0xFF)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

std::optional<sim::LineAdapterKind> ParseAdapter(const QString& name) {
    if (name == "rs232")
        return sim::LineAdapterKind::Direct;
    if (name == "rs485")
        return sim::LineAdapterKind::Rs485;
    if (name == "usb-ir")
        return sim::LineAdapterKind::UsbInfrared;
    return std::nullopt;
}

// Gives the code back so that a failing step in main can report and return in one statement.
// Messages go to stderr, apart from the listing on stdout.
int Fail(int code, const QString& message) {
    std::fprintf(stderr, "loggersim: %s\n", qPrintable(message));
    return code;
}

} // namespace

// Runs in a fixed order: read and check the options, build the loggers and the simulator, arm the
// faults, block the stop signals, start, list what is served, wait. Bad input is refused before
// Start, with exit code 2; a failed start gives 1 and an interrupted run 0.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("loggersim");
    QCommandLineParser parser;
    // The list of types and rooms here is repeated in the error texts of ParseLogger, so a new
    // built-in type needs both changed.
    parser.setApplicationDescription(
        "Plays data loggers for Morvale: on a serial line (a pseudo-terminal that the program opens as its "
        "serial\n"
        "port) and in infrared range (the infrared medium). Runs until interrupted (Ctrl+C).\n\n"
        "A logger is TYPE:ID, TYPE:ID:@ROOM or TYPE:ID:IMAGE. TYPE is its type code (4.1), ID six hex\n"
        "digits (7A0041), IMAGE a file holding its memory from address 0 (its end-of-data marker byte:\n"
        "--marker). Without an image, loggers hold a built-in measurement: type 1.5 a shed's temperatures,\n"
        "3.0 a lorry's vibrations, 4.0 to 4.2 a room's week (ROOM: room, the default; office, from\n"
        "10.06.2024 every 10 minutes; cold-room, from 11.06.2024 every 7.5 minutes), 4.3 a kiln's\n"
        "firing, 5.0 a cellar's humidity, 5.1 a greenhouse's humidity and temperature, 6.1 a machine's\n"
        "vibration on two axes, 4.5 a freezer with its events and free text, 5.2 and 5.3 a cold store, 6.2\n"
        "a shipment, 8.2 a pump, 8.0 a battery, 8.1 a tank, 8.3 a drive (8.0 to 8.3 under their calibrated\n"
        "settings areas), 9.0 a van's trips, 9.3 and 3.1 a water meter. Once started, loggers of types\n"
        "4.0 to 4.2 record a room's temperature and 5.0 a humidity of 50 %, from their start time on at\n"
        "their interval (see --time-scale).\n\n"
        "A reading device on the serial line holds the data sets of up to seven loggers, given the same "
        "way.\n\n"
        "Example: loggersim --ir 4.1:7A0041:@cold-room --ir 5.1:7A0051 --line 4.1:7A0043 --device-set "
        "4.0:7A0044");
    parser.addHelpOption();
    // The options carry no default of their own. The defaults named in these texts come from the
    // fallbacks further down, such as 1000 for --late-ms, so text and fallback must change
    // together.
    const QCommandLineOption ir("ir", "Put a logger in infrared range (repeatable).", "logger");
    const QCommandLineOption line("line", "Put a logger on the serial line (repeatable).", "logger");
    const QCommandLineOption foreign(
        "foreign", "Put an infrared device that is no logger in range (repeatable).", "name");
    const QCommandLineOption medium("medium",
                                    "The infrared medium folder (default: $MORVALE_IR_MEDIUM, else in the "
                                    "runtime folder).",
                                    "folder");
    const QCommandLineOption memory(
        "memory-kb", "Memory size of the loggers in kB (default: 32, or the image's size).", "kB");
    const QCommandLineOption marker("marker",
                                    "End-of-data marker byte, two hex digits, of the loggers given by an "
                                    "image (default: FF); the built-in memories have their own.",
                                    "HH");
    const QCommandLineOption baud("baud",
                                  "Throttle to a line rate in bits per second, 10 bits a byte (default: "
                                  "unthrottled).",
                                  "bps");
    const QCommandLineOption seed(
        "seed", "Seed of the faults (default: 1); the same seed repeats the same faults.", "n");
    const QCommandLineOption corruptReplies("corrupt-replies", "Damage the CRC of the next n replies.", "n");
    const QCommandLineOption loseReplies("lose-replies", "Leave the next n replies unsent.", "n");
    const QCommandLineOption lateReplies("late-replies", "Delay the next n replies by --late-ms.", "n");
    const QCommandLineOption lateMs("late-ms", "Delay of a late reply in milliseconds (default: 1000).",
                                    "ms");
    const QCommandLineOption corruptBlock("corrupt-block",
                                          "Damage block i (from 0) of the next memory read "
                                          "(repeatable).",
                                          "i");
    const QCommandLineOption dumpPause("dump-pause",
                                       "The next memory read on the serial line falls silent for MS "
                                       "milliseconds before block i (from 0), then sends the rest.",
                                       "i:MS");
    const QCommandLineOption dumpCopies(
        "dump-copies", "The next memory read on the serial line goes out n times in a row.", "n");
    const QCommandLineOption dropAfter("drop-after",
                                       "Drop the link after this many bytes of the next reply or memory "
                                       "read.",
                                       "bytes");
    const QCommandLineOption faultRate("fault-rate",
                                       "Chance (0 to 1) of a damaged reply and of a damaged memory "
                                       "block.",
                                       "p");
    const QCommandLineOption adapter("adapter",
                                     "What connects the serial line to its loggers: rs232 (an RS232 "
                                     "infrared adapter or the loggers' own interface, the default), rs485 "
                                     "or usb-ir.",
                                     "kind");
    const QCommandLineOption fast("fast",
                                  "Behind usb-ir: the logger with this ID answers at 115200 baud, not 9600 "
                                  "(repeatable).",
                                  "ID");
    const QCommandLineOption deviceSet("device-set",
                                       "Put a reading device (ID F00001) on the serial line that holds "
                                       "this logger's data set (repeatable, up to 7).",
                                       "logger");
    const QCommandLineOption deviceDelay("device-delay-ms",
                                         "The reading device starts each answer this many milliseconds after "
                                         "the request (default: 0).",
                                         "ms");
    const QCommandLineOption deviceEveryCopy(
        "device-every-copy", "The reading device answers every copy of a repeated request, one "
                             "after the other (default: it does not hear requests while "
                             "answering).");
    const QCommandLineOption timeScale("time-scale",
                                       "Let the loggers' time run this many times as fast as real time, so "
                                       "that started loggers fill their memory sooner (default: 1).",
                                       "factor");
    // An option left out here would be unknown to the parser, and process would end the program
    // when it is used.
    parser.addOptions({ir,      line,         deviceSet,   foreign,         medium,      memory,
                       marker,  baud,         seed,        corruptReplies,  loseReplies, lateReplies,
                       lateMs,  corruptBlock, dumpPause,   dumpCopies,      dropAfter,   faultRate,
                       adapter, fast,         deviceDelay, deviceEveryCopy, timeScale});
    parser.process(app);

    // Reads a whole number that is not negative, or takes the fallback when the option is absent.
    // It can turn ok to false but not back to true, so one flag collects the failures of a whole
    // run of calls and is checked once after them.
    auto number = [&](const QCommandLineOption& option, long long fallback, bool& ok) {
        if (!parser.isSet(option))
            return fallback;
        bool parsed = false;
        const long long value = parser.value(option).toLongLong(&parsed);
        ok = ok && parsed && value >= 0;
        return value;
    };
    bool numbersOk = true;
    sim::SimSettings settings;
    settings.LineRateBps = static_cast<uint32_t>(number(baud, 0, numbersOk));
    settings.Seed = static_cast<uint32_t>(number(seed, 1, numbersOk));
    settings.MediumFolder = parser.value(medium).toStdString();
    const int memoryKb = static_cast<int>(number(memory, 0, numbersOk));
    const int corrupt = static_cast<int>(number(corruptReplies, 0, numbersOk));
    const int lose = static_cast<int>(number(loseReplies, 0, numbersOk));
    const int late = static_cast<int>(number(lateReplies, 0, numbersOk));
    const long long lateBy = number(lateMs, 1000, numbersOk);
    const long long drop = number(dropAfter, 0, numbersOk);
    const long long answerDelay = number(deviceDelay, 0, numbersOk);
    const long long copies = number(dumpCopies, 1, numbersOk);
    bool rateOk = true;
    const double rate = parser.isSet(faultRate) ? parser.value(faultRate).toDouble(&rateOk) : 0.0;
    bool scaleOk = true;
    const double scale = parser.isSet(timeScale) ? parser.value(timeScale).toDouble(&scaleOk) : 1.0;
    // The negated form of the scale test also refuses NaN, for which both comparisons are false.
    if (!numbersOk || !rateOk || rate < 0 || rate > 1 || memoryKb > kMaxMemoryKb || copies < 1 ||
        copies > 100 || !scaleOk || !(scale > 0 && scale <= kMaxTimeScale))
        return Fail(kUsageError, "a number option has a value it cannot take (see --help)");
    // Declared before the loggers and the simulator and so destroyed after them: the clock that
    // useLoggerTime puts in place outlasts the objects that may read it.
    sim::ScaledClock loggerTime(scale);
    const platform::ScopedClock useLoggerTime(loggerTime);

    // Without --marker the default comes from the setup type itself. The result is empty just when
    // the given text is no marker.
    const std::optional<uint8_t> imageMarker =
        parser.isSet(marker) ? ParseMarker(parser.value(marker)) : sim::SimLoggerSetup{}.EndMarkerByte;
    if (!imageMarker)
        return Fail(kUsageError, "--marker is two hex digits, not \"" + parser.value(marker) + "\"");

    std::vector<LoggerSpec> loggers;
    // Takes the --ir loggers first and the --line ones after them, whatever their order on the
    // command line; the listing at the end follows this order.
    for (const auto& [option, infrared] : {std::pair{&ir, true}, std::pair{&line, false}})
        for (const QString& spec : parser.values(*option)) {
            QString error;
            std::optional<sim::SimLoggerSetup> setup = ParseLogger(spec, memoryKb, *imageMarker, error);
            if (!setup)
                return Fail(kUsageError, error);
            loggers.push_back({std::move(*setup), infrared});
        }
    std::vector<sim::SimDataSet> dataSets;
    for (const QString& spec : parser.values(deviceSet)) {
        QString error;
        const std::optional<sim::SimLoggerSetup> setup = ParseLogger(spec, memoryKb, *imageMarker, error);
        if (!setup)
            return Fail(kUsageError, error);
        // The data set takes its bytes from a logger built for the purpose and not from
        // setup->Image, so it holds what such a logger has in its memory. The bytes are copied, so
        // the logger can go at the end of the pass.
        const sim::SimLogger held(*setup);
        dataSets.push_back({setup->LoggerID, setup->TypeCode, setup->EndMarkerByte, held.Memory()});
    }
    if (dataSets.size() > sim::SimReadDevice::kSlots)
        return Fail(kUsageError, "a reading device holds at most 7 data sets");
    if (loggers.empty() && dataSets.empty() && !parser.isSet(foreign))
        return Fail(kUsageError, "no logger given (see --help)");

    sim::LineAdapter lineAdapter;
    if (parser.isSet(adapter)) {
        const std::optional<sim::LineAdapterKind> kind = ParseAdapter(parser.value(adapter));
        if (!kind)
            return Fail(kUsageError,
                        "--adapter is rs232, rs485 or usb-ir, not \"" + parser.value(adapter) + "\"");
        lineAdapter.Kind = *kind;
    }
    // Upper case makes the key match the ID from ParseLogger. An ID that belongs to no placed
    // logger is stored without a message.
    for (const QString& id : parser.values(fast))
        lineAdapter.BaudByLogger[id.toUpper().toStdString()] = 115200;

    sim::LoggerSimulator simulator(settings);
    simulator.SetLineAdapter(lineAdapter);
    // Pointers to loggers that the simulator holds, kept for the listing after the start. They
    // must stay good while further loggers are added, so the simulator may not move its loggers.
    std::vector<std::pair<sim::SimLogger*, bool>> placed;
    // Setup is moved out, so the entries of loggers are spent after this loop and later code asks
    // the placed logger for its ID and type.
    for (LoggerSpec& spec : loggers)
        placed.emplace_back(spec.Infrared ? &simulator.AddInfraredLogger(std::move(spec.Setup))
                                          : &simulator.AddLineLogger(std::move(spec.Setup)),
                            spec.Infrared);
    // Passed without a move because the listing below still counts the data sets. The third pace
    // value, the extra delay per copy, stays at its default of 0.
    if (!dataSets.empty())
        simulator.AddReadDevice(kReadDeviceID, dataSets)
            .SetPace({std::chrono::milliseconds(answerDelay), parser.isSet(deviceEveryCopy)});
    uint32_t foreignId = kFirstForeignDevice;
    std::vector<std::pair<QString, uint32_t>> foreigners;
    for (const QString& name : parser.values(foreign)) {
        simulator.AddForeignDevice(foreignId, name.toStdString());
        // The number goes up only after it is stored, so the listing shows the one the device was
        // added with.
        foreigners.emplace_back(name, foreignId++);
    }
    // Set before Start, so the first reply and the first memory read already meet the faults.
    // Without options the counts are 0.
    sim::FaultInjector& faults = simulator.Faults();
    faults.CorruptNextReplies(corrupt);
    faults.LoseNextReplies(lose);
    faults.DelayNextReplies(late, std::chrono::milliseconds(lateBy));
    for (const QString& block : parser.values(corruptBlock)) {
        bool ok = false;
        const uint32_t index = block.toUInt(&ok);
        if (!ok)
            return Fail(kUsageError, "--corrupt-block takes a block number, not \"" + block + "\"");
        faults.CorruptDumpBlock(index);
    }
    if (parser.isSet(dumpPause)) {
        const QStringList parts = parser.value(dumpPause).split(':');
        bool blockOk = false;
        bool msOk = false;
        // With other than two parts both flags stay false, so 3 and 3:1:2 end in the same error as
        // text that is no number. 3:1500 pauses 1500 ms before block 3.
        const uint32_t block = parts.size() == 2 ? parts[0].toUInt(&blockOk) : 0;
        const uint32_t ms = parts.size() == 2 ? parts[1].toUInt(&msOk) : 0;
        if (!blockOk || !msOk)
            return Fail(kUsageError, "--dump-pause takes BLOCK:MS, not \"" + parser.value(dumpPause) + "\"");
        faults.PauseDumpBefore(block, std::chrono::milliseconds(ms));
    }
    faults.RepeatNextDump(static_cast<int>(copies));
    // Asked by presence and not by value, so --drop-after 0 still sets a limit, of 0 bytes.
    if (parser.isSet(dropAfter))
        faults.DropLinkAfter(static_cast<std::size_t>(drop));
    // One chance serves for both replies and memory blocks; the middle rate stays 0.
    faults.SetRates(rate, 0, rate);

    // The serving threads inherit the blocked signals, so only the wait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked signals stay pending, so a Ctrl+C that arrives during the start or the listing is
    // not lost: sigwait then returns at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (!simulator.Start())
        return Fail(kServeError, QString::fromStdString(simulator.Error()));

    for (const auto& [logger, infrared] : placed) {
        const QString device = QString::number(sim::LoggerSimulator::DeviceIdOf(*logger), 16).toUpper();
        const QString where = infrared ? "in infrared range as device " + device + " (medium " +
                                             QString::fromStdString(simulator.MediumFolder()) + ")"
                                       : "on the serial line " + QString::fromStdString(simulator.LinePath());
        std::printf("Logger %s (type %.1f) %s\n", logger->LoggerID().c_str(),
                    static_cast<double>(logger->TypeCode()), qPrintable(where));
    }
    if (!dataSets.empty())
        std::printf("Reading device %s with %zu data sets on the serial line %s\n", kReadDeviceID,
                    dataSets.size(), simulator.LinePath().c_str());
    for (const auto& [name, id] : foreigners)
        std::printf("Device \"%s\" (no logger) in infrared range as device %08X\n", qPrintable(name), id);
    std::printf("Serving until interrupted (Ctrl+C).\n");
    // Output to a pipe or file is held in a buffer; without the flush these lines would not appear
    // there while the program waits.
    std::fflush(stdout);

    int signal = 0;
    // The main thread sleeps here and runs no Qt event loop. One SIGINT or SIGTERM ends the wait,
    // and which of them it was makes no difference.
    sigwait(&stopSignals, &signal);
    // Ends the serving while the loggers, the clock and the other locals still exist.
    simulator.Stop();
    return 0;
}
