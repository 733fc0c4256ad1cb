/*
 * Stands in for the terminal's serial and network devices. Each device keeps every received chunk
 * raw, then feeds it to its decoder; the decoder's callbacks log readable text, keep printed
 * documents and write the status answers back. TVirtualDevice holds what all of them share: the
 * raw bytes, the readable log, the documents and the output folder with its file numbering. The
 * answers come from state that setState or setReply changes between requests. setOutputFolder
 * belongs before the first document, because a document's file number is firstFileNo_ plus its
 * position in documents_.
 */
#include "VirtualDevices.h"

#include "ReceiptImage.h"
#include "TicketImage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace pos::virt {

// ---- common ----------------------------------------------------------------

TVirtualDevice::TVirtualDevice(QString aName, QObject* aParent) : QObject(aParent), name_(std::move(aName)) {}

void TVirtualDevice::setOutputFolder(const QString& aFolder)
{
    folder_ = aFolder;
    firstFileNo_ = 1;
    const QString prefix = name_ + QLatin1Char('-');
    const QStringList earlier = QDir(aFolder).entryList({prefix + QStringLiteral("????.txt")}, QDir::Files);
    for (const QString& file : earlier) {
        bool number = false;
        const int no = file.mid(prefix.size(), 4).toInt(&number);
        if (number && no >= firstFileNo_) firstFileNo_ = no + 1;
    }
}

void TVirtualDevice::writeFile(const QString& aFileName, const std::string& aBytes, bool aAppend) const
{
    // Without a folder nothing reaches disk, and a file that cannot be opened is dropped silently;
    // the in-memory copies are still kept by the callers.
    if (folder_.isEmpty()) return;
    QFile file(QDir(folder_).filePath(aFileName));
    if (!file.open(aAppend ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate)) return;
    file.write(aBytes.data(), qint64(aBytes.size()));
}

void TVirtualDevice::keepRaw(const QByteArray& aBytes)
{
    // The bytes are stored before changed() is emitted, so a listener already sees them in raw().
    raw_.append(aBytes.constData(), std::size_t(aBytes.size()));
    writeFile(name_ + ".raw", aBytes.toStdString(), true);
    emit changed();
}

void TVirtualDevice::keepReadable(const std::string& aText)
{
    readable_ += aText;
    writeFile(name_ + ".txt", aText, true);
}

void TVirtualDevice::keepDocument(TPrintDocument aDoc)
{
    // The default picture is a receipt drawn from documents_.back(). This is correct only because
    // the other overload calls aDraw after pushing the document, so back() is the one just kept.
    keepDocument(std::move(aDoc), [this] {
        TRenderOptions options;
        options.logo = storedLogo_;
        return RenderReceipt(documents_.back(), options);
    });
}

void TVirtualDevice::keepDocument(TPrintDocument aDoc, const std::function<QImage()>& aDraw)
{
    documents_.push_back(std::move(aDoc));
    const TPrintDocument& doc = documents_.back();
    // index counts from 1. Example: with firstFileNo_ 8, the third document gets fileNo 8 + 3 - 1
    // = 10, so its stem is "printer1-0010".
    const int index = int(documents_.size());
    const int fileNo = firstFileNo_ + index - 1;
    const QString stem = QStringLiteral("%1-%2").arg(name_).arg(fileNo, 4, 10, QLatin1Char('0'));
    // The log entry goes both to memory and, appended, to <name>.txt under a header naming the
    // stem. The per-document file is truncated, because it holds only this one document.
    keepReadable("==== " + stem.toStdString() + " ====\n" + doc.readable);
    writeFile(stem + ".txt", doc.readable, false);
    // Drawing needs the fonts of a GUI application; a console run keeps text.
    if (!folder_.isEmpty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        aDraw().save(QDir(folder_).filePath(stem + ".png"));
    // The signal carries the 0-based index into documents().
    emit documentPrinted(index - 1);
}

// ---- receipt printer -------------------------------------------------------

const char* StateName(TPrinterState aState)
{
    // These names are the words the command line and standard input accept; "?" is returned only
    // for a value outside the listed states.
    switch (aState) {
    case TPrinterState::Ready: return "ready";
    case TPrinterState::PaperOut: return "paper-out";
    case TPrinterState::CoverOpen: return "cover-open";
    case TPrinterState::OffLine: return "off-line";
    case TPrinterState::SplitReply: return "split-reply";
    case TPrinterState::NoReply: return "no-reply";
    case TPrinterState::NineByteReply: return "nine-byte-reply";
    case TPrinterState::CutterError: return "cutter-error";
    case TPrinterState::HeadError: return "head-error";
    case TPrinterState::Unrecoverable: return "unrecoverable-error";
    case TPrinterState::BufferFull: return "buffer-full";
    }
    return "?";
}

bool StateFromName(const std::string& aName, TPrinterState* aState)
{
    // The search compares against StateName, so both directions use the same spelling. On no match
    // *aState is left unchanged.
    for (TPrinterState s : {TPrinterState::Ready, TPrinterState::PaperOut, TPrinterState::CoverOpen,
                            TPrinterState::OffLine, TPrinterState::SplitReply, TPrinterState::NoReply,
                            TPrinterState::NineByteReply, TPrinterState::CutterError, TPrinterState::HeadError,
                            TPrinterState::Unrecoverable, TPrinterState::BufferFull}) {
        if (aName == StateName(s)) {
            *aState = s;
            return true;
        }
    }
    return false;
}

std::string TVirtualReceiptPrinter::StatusReply(TPrinterState aState, bool aNineBytes)
{
    // The first byte is the header: it announces the length of the answer
    // (bits 1-3 and 5; 0x0F seven bytes, 0x23 nine) with bits 0 set and 4
    // and 7 clear. The second byte is the firmware version. Then the status
    // bytes: byte 3 bit 3 off line, bit 5 cover open; byte 4 bit 3 cutter
    // error, bit 5 unrecoverable error, bit 6 head too hot; byte 5 bit 6
    // receive buffer full; byte 6 bit 3 paper out. A printer that is not on
    // line always sets the off-line bit as well.
    if (aState == TPrinterState::NoReply) return {};
    // The NineByteReply state forces the longer answer even when the caller asked for seven bytes.
    if (aState == TPrinterState::NineByteReply) aNineBytes = true;
    // The nine-byte answer carries two more status bytes at its end; the
    // seven it shares with the older one mean the same.
    std::string reply = aNineBytes ? std::string("\x23\x00\x00\x00\x00\x00\x00\x00\x00", 9)
                                   : std::string("\x0f\x00\x00\x00\x00\x00\x00", 7);
    // aByte counts from 1. Every error state sets the off-line bit in byte 3 plus its cause bit.
    // Example: PaperOut sets reply[2] |= 0x08 and reply[5] |= 0x08. For OffLine both writes land
    // on the same bit.
    auto offLine = [&](std::size_t aByte, char aBit) {
        reply[2] |= 0x08;
        reply[aByte - 1] |= aBit;
    };
    switch (aState) {
    case TPrinterState::PaperOut: offLine(6, 0x08); break;
    case TPrinterState::CoverOpen: offLine(3, 0x20); break;
    case TPrinterState::OffLine: offLine(3, 0x08); break;
    case TPrinterState::CutterError: offLine(4, 0x08); break;
    case TPrinterState::Unrecoverable: offLine(4, 0x20); break;
    case TPrinterState::HeadError: offLine(4, 0x40); break;
    case TPrinterState::BufferFull: offLine(5, 0x40); break;
    // Ready, SplitReply and NineByteReply keep all status bytes zero, which means on line.
    default: break;
    }
    return reply;
}

TVirtualReceiptPrinter::TVirtualReceiptPrinter(QString aName, QObject* aParent)
    : TVirtualDevice(std::move(aName), aParent)
{
    // Every callback runs inside decoder_.feed, so the raw bytes of a chunk are kept before any of
    // its commands take effect.
    decoder_.onStatusRequest = [this] { answerStatus(); };
    decoder_.onDrawerKick = [this] {
        ++drawerKicks_;
        keepReadable("<DRAWER KICK>\n");
        emit drawerKicked();
    };
    decoder_.onDocument = [this](TPrintDocument aDoc) { keepDocument(std::move(aDoc)); };
    connect(&pty_, &TPty::received, this, [this](const QByteArray& aBytes) {
        keepRaw(aBytes);
        decoder_.feed(std::string_view(aBytes.constData(), std::size_t(aBytes.size())));
    });
}

bool TVirtualReceiptPrinter::open(QString* aError) { return pty_.open(aError); }

namespace {

// Answers a Star status request on aPty as a printer in aState does; a split
// answer comes in two writes aSplitDelayMs apart.
void answerStarStatus(TPty& aPty, TPrinterState aState, bool aNineBytes, int aSplitDelayMs, QObject* aContext)
{
    const std::string reply = TVirtualReceiptPrinter::StatusReply(aState, aNineBytes);
    // The split answer sends the header, version and first status byte now, and the rest later.
    // The timer is tied to aContext, so it is dropped if that object is destroyed before it fires.
    // That matters because the lambda holds aPty by reference.
    if (aState == TPrinterState::SplitReply) {
        aPty.write(std::string_view(reply).substr(0, 3));
        QTimer::singleShot(aSplitDelayMs, aContext, [&aPty, rest = reply.substr(3)] { aPty.write(rest); });
    } else if (!reply.empty()) {
        // An empty reply (NoReply) writes nothing, and the request goes unanswered.
        aPty.write(reply);
    }
}

}  // namespace

void TVirtualReceiptPrinter::answerStatus()
{
    // The request is counted and logged before it is answered, so the log shows the state the
    // answer was built from.
    ++statusRequests_;
    keepReadable(std::string("<STATUS REQUEST: ") + StateName(state_) + ">\n");
    answerStarStatus(pty_, state_, nineBytes_, splitDelayMs_, this);
    emit statusRequested();
}

// ---- TSP800 in page mode -----------------------------------------------------

TVirtualPagePrinter::TVirtualPagePrinter(QString aName, QObject* aParent) : TVirtualDevice(std::move(aName), aParent)
{
    decoder_.onStatusRequest = [this] {
        ++statusRequests_;
        keepReadable(std::string("<STATUS REQUEST: ") + StateName(state_) + ">\n");
        // The page printer always asks for seven bytes and a 30 ms split, although its
        // NineByteReply state still yields nine bytes through StatusReply.
        answerStarStatus(pty_, state_, false, 30, this);
        emit statusRequested();
    };
    decoder_.onPage = [this](TPagePrint aPage) {
        // The page is stored first so that the drawing lambda, which may run inside keepDocument,
        // can render pages_.back().
        pages_.push_back(std::move(aPage));
        TPrintDocument doc;
        doc.readable = pages_.back().readable();
        doc.cut = pages_.back().cut ? "full" : "";
        keepDocument(std::move(doc), [this] { return RenderPage(pages_.back()); });
    };
    connect(&pty_, &TPty::received, this, [this](const QByteArray& aBytes) {
        keepRaw(aBytes);
        decoder_.feed(std::string_view(aBytes.constData(), std::size_t(aBytes.size())));
    });
}

bool TVirtualPagePrinter::open(QString* aError) { return pty_.open(aError); }

// ---- Boca and Flotec -----------------------------------------------------------

const char* BocaStateName(TBocaState aState)
{
    switch (aState) {
    case TBocaState::Ready: return "ready";
    case TBocaState::PaperOut: return "paper-out";
    case TBocaState::PaperJam: return "paper-jam";
    case TBocaState::JamOnce: return "jam-once";
    case TBocaState::OffLine: return "off-line";
    case TBocaState::CutterError: return "cutter-error";
    case TBocaState::NoReply: return "no-reply";
    }
    return "?";
}

bool BocaStateFromName(const std::string& aName, TBocaState* aState)
{
    for (TBocaState s : {TBocaState::Ready, TBocaState::PaperOut, TBocaState::PaperJam, TBocaState::JamOnce,
                         TBocaState::OffLine, TBocaState::CutterError, TBocaState::NoReply}) {
        if (aName == BocaStateName(s)) {
            *aState = s;
            return true;
        }
    }
    return false;
}

std::string TVirtualBoca::StatusReply(TBocaState aState)
{
    // DC1 (17) is ready; the other answers name what is wrong: 10 paper out,
    // 24 paper jammed, 19 off line, 29 cutter.
    switch (aState) {
    // A printer set to jam once still answers ready to a request; the jam comes only after the
    // next ticket.
    case TBocaState::Ready:
    case TBocaState::JamOnce: return "\x11";
    case TBocaState::PaperOut: return "\x0a";
    case TBocaState::PaperJam: return "\x18";
    case TBocaState::OffLine: return "\x13";
    case TBocaState::CutterError: return "\x1d";
    case TBocaState::NoReply: break;
    }
    return {};
}

TVirtualBoca::TVirtualBoca(QString aName, bool aFlotec, QObject* aParent)
    : TVirtualDevice(std::move(aName), aParent), flotec_(aFlotec)
{
    decoder_.onStatusRequest = [this] {
        ++statusRequests_;
        keepReadable(std::string("<STATUS REQUEST: ") + BocaStateName(state_) + ">\n");
        pty_.write(StatusReply(state_));
        emit statusRequested();
    };
    decoder_.onStart = [this] {
        ++starts_;
        keepReadable("<START>\n");
    };
    decoder_.onTicket = [this](TBocaTicket aTicket) {
        tickets_.push_back(std::move(aTicket));
        TPrintDocument doc;
        // The maker's marker at the head of the text tells a Flotec ticket from a Boca one in the
        // log.
        doc.readable = std::string(flotec_ ? "<FLOTEC TICKET>\n" : "<BOCA TICKET>\n") + tickets_.back().readable();
        doc.cut = tickets_.back().cut ? "full" : "";
        keepDocument(std::move(doc), [this] { return RenderBocaTicket(tickets_.back()); });
        // The paper jams in the cutter once: the printer says so by itself.
        if (state_ == TBocaState::JamOnce) {
            // The state goes back to Ready before the jam byte is written, so a later ticket
            // prints without a jam and a status request answers ready.
            state_ = TBocaState::Ready;
            pty_.write("\x18");
        }
    };
    connect(&pty_, &TPty::received, this, [this](const QByteArray& aBytes) {
        keepRaw(aBytes);
        decoder_.feed(std::string_view(aBytes.constData(), std::size_t(aBytes.size())));
    });
}

bool TVirtualBoca::open(QString* aError) { return pty_.open(aError); }

// ---- kitchen printer -------------------------------------------------------

TVirtualKitchenPrinter::TVirtualKitchenPrinter(QString aName, QObject* aParent)
    : TVirtualDevice(std::move(aName), aParent), server_(new QTcpServer(this))
{
    // The server has this object as its Qt parent and is deleted with it.
    connect(server_, &QTcpServer::newConnection, this, &TVirtualKitchenPrinter::onConnection);
}

TVirtualKitchenPrinter::~TVirtualKitchenPrinter() = default;

bool TVirtualKitchenPrinter::listen(quint16 aPort, QString* aError)
{
    // Only loopback connections are accepted. aError may be null, and then the cause is lost.
    if (server_->listen(QHostAddress::LocalHost, aPort)) return true;
    if (aError) *aError = server_->errorString();
    return false;
}

void TVirtualKitchenPrinter::stop() { server_->close(); }

quint16 TVirtualKitchenPrinter::port() const { return server_->serverPort(); }

void TVirtualKitchenPrinter::onConnection()
{
    // One newConnection signal may stand for several waiting sockets, so the loop drains them all.
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        ++connections_;
        // One slip per connection: a decoder of its own.
        auto decoder = std::make_shared<TEscPosDecoder>();
        decoder->onDocument = [this](TPrintDocument aDoc) { keepDocument(std::move(aDoc)); };
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, decoder] {
            const QByteArray bytes = socket->readAll();
            keepRaw(bytes);
            decoder->feed(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, decoder] {
            // Text after the last cut (or a slip never cut) is kept as well.
            TPrintDocument rest = decoder->builder().snapshot();
            bool printed = false;
            // A leftover document counts as printed only if some line has text runs or a logo.
            // Blank lines left after the last cut produce no file.
            for (const TPrintLine& line : rest.lines) printed = printed || !line.runs.empty() || line.logo;
            if (printed) keepDocument(std::move(rest));
            // deleteLater, because the socket is still emitting the signal being handled.
            socket->deleteLater();
        });
    }
}

// ---- EasyCheck terminal ----------------------------------------------------

bool EasyCheckReplyFromName(const std::string& aName, TEasyCheckReply* aReply)
{
    // An unknown name returns false and leaves *aReply unchanged.
    if (aName == "ack") *aReply = TEasyCheckReply::Ack;
    else if (aName == "split-ack") *aReply = TEasyCheckReply::SplitAck;
    else if (aName == "nak") *aReply = TEasyCheckReply::Nak;
    else if (aName == "no-reply") *aReply = TEasyCheckReply::NoReply;
    else return false;
    return true;
}

TVirtualEasyCheck::TVirtualEasyCheck(QString aName, QObject* aParent) : TVirtualDevice(std::move(aName), aParent)
{
    decoder_.onFrame = [this](const std::string& aFrame, const std::string& aReadable) {
        // The frame is kept and logged as a document before the answer is sent. With SplitAck the
        // terminal gets one ACK (0x06) now and two more 30 ms later; with Ack all three come at
        // once; with Nak it gets a single 0x15.
        frames_.push_back(aFrame);
        TPrintDocument doc;
        doc.readable = aReadable;
        keepDocument(std::move(doc));
        switch (reply_) {
        case TEasyCheckReply::Ack: pty_.write("\x06\x06\x06"); break;
        case TEasyCheckReply::SplitAck:
            pty_.write("\x06");
            QTimer::singleShot(30, this, [this] { pty_.write("\x06\x06"); });
            break;
        case TEasyCheckReply::Nak: pty_.write("\x15"); break;
        case TEasyCheckReply::NoReply: break;
        }
    };
    connect(&pty_, &TPty::received, this, [this](const QByteArray& aBytes) {
        keepRaw(aBytes);
        decoder_.feed(std::string_view(aBytes.constData(), std::size_t(aBytes.size())));
    });
}

bool TVirtualEasyCheck::open(QString* aError) { return pty_.open(aError); }

// ---- customer display ------------------------------------------------------

TVirtualDisplay::TVirtualDisplay(QString aName, QObject* aParent) : TVirtualDevice(std::move(aName), aParent)
{
    decoder_.onChange = [this] {
        // Each change overwrites <name>-now.txt with the whole current screen and also appends
        // that whole screen to the log, so the log holds one full snapshot per change.
        const std::string shown = decoder_.readable();
        writeFile(name_ + "-now.txt", shown, false);
        keepReadable(shown);
    };
    connect(&pty_, &TPty::received, this, [this](const QByteArray& aBytes) {
        keepRaw(aBytes);
        decoder_.feed(std::string_view(aBytes.constData(), std::size_t(aBytes.size())));
    });
}

// As with the other serial devices, opening creates the pseudo-terminal whose path() is handed to
// the terminal.
bool TVirtualDisplay::open(QString* aError) { return pty_.open(aError); }

}  // namespace pos::virt
