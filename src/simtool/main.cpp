// v35sim: the V35 radio on a pseudo-terminal (or an existing serial device), for the program,
// v35ctl and the tests to talk to without a radio.

#include "core/MacType.h"
#include "radiodata/DatFile.h"
#include "radiodata/MemoryImage.h"
#include "radiodata/WriteRead.h"
#include "sim/PtyLine.h"
#include "sim/RadioSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTextStream>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// The two ends of a socketpair: the signal handler writes to end 0 and the event loop reads end 1.
// They stay -1 when socketpair fails, and in that case no handlers are installed.
int SignalPipe[2] = {-1, -1};

// Only write() runs inside the handler; the quit itself happens later in the event loop's notifier
// slot.
void OnSignal(int) {
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(SignalPipe[0], &c, 1);
}

// One shared stream on standard error; callers flush after each message so lines come out at once.
QTextStream& Err() {
    static QTextStream s(stderr);
    return s;
}

// Exit status 2 marks command-line errors, while runtime failures in main return 1.
int Usage(const QString& message) {
    Err() << "v35sim: " << message << "\n";
    Err().flush();
    return 2;
}

// Precedence: --blank, then the factory image with band id 243 (the default --band names) when
// neither file option is given, then a raw image that must be exactly kImageSize bytes, else a
// .dat file. main has already refused more than one source. error must not be null.
bool LoadImage(const QCommandLineParser& args, QByteArray& image, QString* error) {
    if (args.isSet(QStringLiteral("blank"))) {
        image = RadioSimulator::BlankImage();
        return true;
    }
    if (!args.isSet(QStringLiteral("image")) && !args.isSet(QStringLiteral("dat"))) {
        image = RadioSimulator::FactoryImage(243);
        return true;
    }
    const bool raw = args.isSet(QStringLiteral("image"));
    const QString path = args.value(raw ? QStringLiteral("image") : QStringLiteral("dat"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    if (raw) {
        if (bytes.size() != kImageSize) {
            *error = QStringLiteral("%1: a memory image has %2 bytes, this file %3")
                         .arg(path)
                         .arg(kImageSize)
                         .arg(bytes.size());
            return false;
        }
        image = bytes;
        return true;
    }
    // A .dat file is decoded against freshly registered bands and models, and the image is built
    // from its codeplug for the model it names.
    TMacList catalogue;
    TFrqList bands;
    RegisterBands(bands);
    RegisterModels(catalogue);
    DatContents contents;
    QString why;
    if (DecodeDatFile(bytes, catalogue, bands, std::nullopt, contents, &why) != DatStatus::Ok) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    image = ImageFromCodeplug(contents.Plug, *contents.Model);
    return true;
}

// Upper bound for --count.
constexpr int kMaxRadios = 64;

// One radio of a --count run: its memory, its terminal and its save file.
struct SimRadio {
    RadioSimulator Radio;
    PtyLine Pty;
    // Empty when --save was not given; the radio is then never saved.
    QString SavePath;
};

// "%n" in the name is the radio's number, also when there is only radio 1, so that a script's name
// pattern means the same whatever the count. Without it, several radios get "-N" in front of the
// extension (radio.img: radio-1.img, radio-2.img, ...) and a single radio the name as given.
QString SavePathFor(const QString& path, int number, int count) {
    // "%n" is replaced even for a single radio; without it, the path given is used unchanged when
    // it is empty or for one radio.
    if (path.contains(QLatin1String("%n")))
        return QString(path).replace(QLatin1String("%n"), QString::number(number));
    if (path.isEmpty() || count == 1)
        return path;
    // The suffix is what follows the file name's last dot, and the stem drops that dot. So
    // "out/radio.img" for radio 3 of 4 gives "out/radio-3.img", and "radio" with no suffix gives
    // "radio-3".
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return QStringLiteral("%1-%2%3").arg(stem).arg(number).arg(suffix.isEmpty() ? QString()
                                                                                : QLatin1Char('.') + suffix);
}

bool SaveImage(const QString& path, const QByteArray& image) {
    // QSaveFile writes a temporary file and only replaces the target on commit, so a failed save
    // leaves the old image in place.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size() || !f.commit()) {
        Err() << "v35sim: cannot save " << path << ": " << f.errorString() << "\n";
        Err().flush();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("v35sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(V35_VERSION));

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral(
        "The V35 radio on a pseudo-terminal or a serial device.\n"
        "With --pty the first line of standard output is 'PTY <path>'; after a hangup fault a new\n"
        "terminal takes the old one's place and another 'PTY <path>' line follows.\n"
        "Faults (each may be given more than once): silent, identity=HEX16 and nak-write stay for\n"
        "the whole run; no-ack, no-identity, nak, dup-ack, drop=ADDR, short=ADDR, stray=ADDR,\n"
        "next=ADDR, hangup=ADDR, noise=ADDR, corrupt=ADDR (the write there is acknowledged and stored\n"
        "with its third byte changed) and lose=ADDR (acknowledged, not stored) fire once each.\n"
        "A pseudo-terminal carries no line errors: there noise only loses the reply."));
    args.addHelpOption();
    args.addVersionOption();
    args.addOptions({
        {QStringLiteral("pty"), QStringLiteral("Open a pseudo-terminal (the default).")},
        {QStringLiteral("device"), QStringLiteral("Use an existing serial device."), QStringLiteral("PATH")},
        {QStringLiteral("image"), QStringLiteral("Memory from a raw 3232-byte image."),
         QStringLiteral("FILE")},
        {QStringLiteral("dat"), QStringLiteral("Memory as a write of a .dat file leaves it."),
         QStringLiteral("FILE")},
        {QStringLiteral("blank"), QStringLiteral("A radio with no model block (identity: eight 0xFF).")},
        {QStringLiteral("band"), QStringLiteral("Band id in the model block (default 243)."),
         QStringLiteral("ID")},
        {QStringLiteral("save"),
         QStringLiteral("Write the memory image after every write session and on exit; \"%n\" in "
                        "FILE is the radio's number (1 without --count)."),
         QStringLiteral("FILE")},
        {QStringLiteral("pace"), QStringLiteral("Time every byte as a 9600-baud 8N2 line would.")},
        {QStringLiteral("fault"), QStringLiteral("Inject a fault (see above)."), QStringLiteral("FAULT")},
        {QStringLiteral("log"), QStringLiteral("Log every command to standard error.")},
        {QStringLiteral("count"),
         QStringLiteral("Serve N radios, each on its own pseudo-terminal with its own memory (one PTY "
                        "line each, in order). --fault N:FAULT injects into radio N only; --save FILE "
                        "saves radio N to FILE with \"%n\" replaced by N, or with -N before the extension."),
         QStringLiteral("N"), QStringLiteral("1")},
    });
    // Parse errors exit with status 2 through Usage.
    if (!args.parse(QCoreApplication::arguments()))
        return Usage(args.errorText());
    if (args.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << args.helpText();
        return 0;
    }
    if (args.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << "v35sim " V35_VERSION "\n";
        return 0;
    }
    if (!args.positionalArguments().isEmpty())
        return Usage(QStringLiteral("unexpected argument '%1'").arg(args.positionalArguments().first()));
    if (args.isSet(QStringLiteral("pty")) && args.isSet(QStringLiteral("device")))
        return Usage(QStringLiteral("--pty and --device exclude each other"));
    // More than one memory source is refused here, before LoadImage.
    const int sources = int(args.isSet(QStringLiteral("image"))) + int(args.isSet(QStringLiteral("dat"))) +
                        int(args.isSet(QStringLiteral("blank")));
    if (sources > 1)
        return Usage(QStringLiteral("give only one of --image, --dat and --blank"));

    QByteArray image;
    QString error;
    if (!LoadImage(args, image, &error)) {
        Err() << "v35sim: " << error << "\n";
        return 1;
    }
    // The band id is written into the already loaded image's model block, so it also overrides the
    // band of an --image or --dat memory. It is checked after loading, so load errors are reported
    // first.
    if (args.isSet(QStringLiteral("band"))) {
        bool ok = false;
        const int band = args.value(QStringLiteral("band")).toInt(&ok);
        if (!ok || band < 0 || band > 255)
            return Usage(QStringLiteral("--band wants a band id 0-255"));
        if (args.isSet(QStringLiteral("blank")))
            return Usage(QStringLiteral("a blank radio has no band; drop --band or --blank"));
        image[RadioSimulator::ModelBlockAddress() + ModelBlock::kBandId] = static_cast<char>(band);
    }

    bool countOk = false;
    // The option defaults to "1", so without --count a single radio runs.
    const int count = args.value(QStringLiteral("count")).toInt(&countOk);
    if (!countOk || count < 1 || count > kMaxRadios)
        return Usage(QStringLiteral("--count wants a number 1-%1").arg(kMaxRadios));
    if (count > 1 && args.isSet(QStringLiteral("device")))
        return Usage(QStringLiteral("--count serves pseudo-terminals only; drop --device"));

    // Every radio its own memory, faults and save file.
    std::vector<std::unique_ptr<SimRadio>> radios;
    // Each radio gets its own memory from the same starting image, so one radio's writes never
    // reach another's.
    for (int i = 0; i < count; ++i) {
        auto r = std::make_unique<SimRadio>();
        r->Radio.SetMemory(image);
        r->Radio.SetPaced(args.isSet(QStringLiteral("pace")));
        radios.push_back(std::move(r));
    }
    // "2:drop=0x0100" with --count 3 goes to radio 2 only, while "drop=0x0100" goes to all three;
    // "0:…" fails the 1..count check.
    for (const QString& text : args.values(QStringLiteral("fault"))) {
        // "N:FAULT" for radio N only; a fault without a number goes to every radio.
        static const QRegularExpression numbered(QStringLiteral("^(\\d+):(.*)$"));
        const QRegularExpressionMatch m = numbered.match(text);
        const int only = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (m.hasMatch() && (only < 1 || only > count))
            return Usage(QStringLiteral("fault '%1': there is no radio %2 (--count %3)")
                             .arg(text)
                             .arg(only)
                             .arg(count));
        SimFault fault;
        if (!ParseSimFault(m.hasMatch() ? m.captured(2) : text, fault, &error))
            return Usage(error);
        for (int i = 0; i < count; ++i)
            if (only == 0 || only == i + 1)
                radios[static_cast<size_t>(i)]->Radio.AddFault(fault);
    }
    const QString savePath = args.value(QStringLiteral("save"));
    for (int i = 0; i < count; ++i) {
        SimRadio& r = *radios[static_cast<size_t>(i)];
        r.SavePath = SavePathFor(savePath, i + 1, count);
        // The "[N] " prefix is only added when several radios share standard error.
        if (args.isSet(QStringLiteral("log"))) {
            const QString prefix = count > 1 ? QStringLiteral("[%1] ").arg(i + 1) : QString();
            QObject::connect(&r.Radio, &RadioSimulator::logLine, &r.Radio, [prefix](const QString& line) {
                Err() << prefix << line << "\n";
                Err().flush();
            });
        }
        // sessionEnded fires only for sessions that wrote blocks, so the image is saved after each
        // of those. r lives in a unique_ptr, so the captured reference stays valid.
        if (!r.SavePath.isEmpty())
            QObject::connect(&r.Radio, &RadioSimulator::sessionEnded, &r.Radio,
                             [&r](int) { SaveImage(r.SavePath, r.Radio.Memory()); });
    }
    // Only the first radio serves --device (which requires a count of 1) and gets the noise log
    // below.
    RadioSimulator& radio = radios.front()->Radio;

    // SIGTERM and SIGINT end the run through the event loop, so the image is saved first. Set up
    // before the first "PTY" line: a script may stop the radio as soon as it has read it.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, SignalPipe) == 0) {
        auto* notifier = new QSocketNotifier(SignalPipe[1], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
            char c;
            [[maybe_unused]] const ssize_t n = ::read(SignalPipe[1], &c, 1);
            QCoreApplication::quit();
        });
        // SA_RESTART makes system calls interrupted by the signal resume instead of failing.
        struct sigaction sa {};
        sa.sa_handler = OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
    }

    QSerialPort device;
    if (args.isSet(QStringLiteral("device"))) {
        const QString path = args.value(QStringLiteral("device"));
        device.setPortName(path);
        // 9600 baud, 8 data bits, no parity, 2 stop bits: the same line that paced mode times.
        device.setBaudRate(QSerialPort::Baud9600);
        device.setDataBits(QSerialPort::Data8);
        device.setParity(QSerialPort::NoParity);
        device.setStopBits(QSerialPort::TwoStop);
        device.setFlowControl(QSerialPort::NoFlowControl);
        if (!device.open(QIODevice::ReadWrite)) {
            Err() << "v35sim: cannot open " << path << ": " << device.errorString() << "\n";
            return 1;
        }
        radio.Attach(&device);
        // A pulled cable: the line goes dead for a second, then the radio listens again.
        QObject::connect(
            &radio, &RadioSimulator::hangupRequested, &device,
            [&device, &radio] {
                radio.Detach();
                device.close();
                QTimer::singleShot(1000, &device, [&device, &radio] {
                    if (device.open(QIODevice::ReadWrite))
                        radio.Attach(&device);
                });
            },
            Qt::QueuedConnection);
    } else {
        // Each radio gets its own pseudo-terminal, and its PTY line is printed in radio order. A
        // hangup makes PtyLine reopen, and the new path is announced on another PTY line.
        for (auto& r : radios) {
            PtyLine& pty = r->Pty;
            if (!pty.Open(&error)) {
                Err() << "v35sim: cannot open a pseudo-terminal: " << error << "\n";
                return 1;
            }
            QObject::connect(&pty, &PtyLine::received, &r->Radio, &RadioSimulator::Receive);
            QObject::connect(&r->Radio, &RadioSimulator::transmit, &pty, &PtyLine::Send);
            // Queued for the same reason as the device hangup: the radio finishes its call before
            // the terminal is torn down.
            QObject::connect(&r->Radio, &RadioSimulator::hangupRequested, &pty, &PtyLine::HangUp,
                             Qt::QueuedConnection);
            QObject::connect(&pty, &PtyLine::reopened, &pty, [](const QString& path) {
                std::printf("PTY %s\n", qPrintable(path));
                std::fflush(stdout);
            });
            std::printf("PTY %s\n", qPrintable(pty.SlavePath()));
        }
        std::fflush(stdout);
    }
    if (args.isSet(QStringLiteral("log")))
        QObject::connect(&radio, &RadioSimulator::noiseRequested, &radio, [] {
            Err() << "(a pseudo-terminal carries no line errors: the reply is only lost)\n";
            Err().flush();
        });

    // exec returns when a signal quits the loop; every radio with a save path is saved afterwards,
    // and any failed save turns the exit status into 1.
    const int rc = QCoreApplication::exec();
    bool saved = true;
    for (const auto& r : radios)
        if (!r->SavePath.isEmpty() && !SaveImage(r->SavePath, r->Radio.Memory()))
            saved = false;
    return saved ? rc : 1;
}
