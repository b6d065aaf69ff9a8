#include "RtfReader.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Groups nested deeper than this share the state of the deepest kept group; real documents
// stay far below it, and it bounds the memory a run of '{' can take.
constexpr int kMaxDepth = 1024;
// Numeric parameters are clamped to this magnitude (\binN is the only one that may be large).
constexpr std::int64_t kMaxParameter = 0x7FFFFFFF;
constexpr int kDefaultCodePage = 1252;

enum class Dest : std::uint8_t {
    Text,      // body text: characters reach the output
    FontTable, // \fonttbl: \fN, \fcharsetN and \cpgN define fonts, the names are dropped
    Skip,      // anything else without body text
};

struct Group {
    Dest dest = Dest::Text;
    int uc = 1;    // fallback characters after each \uN
    int font = -1; // \fN in effect; -1 is the default font (\deffN)
};

enum class Kw : std::uint8_t {
    SkipDest, FontTable, Char, Ansi, AnsiCpg, Deff, Font, FontCharset, CodePage, Uc, Unicode, Bin, Plain,
};

struct Keyword {
    Kw kind;
    char16_t ch = 0; // for Char; a code page for Ansi
};

const std::unordered_map<std::string_view, Keyword>& Keywords()
{
    static const std::unordered_map<std::string_view, Keyword> table = [] {
        std::unordered_map<std::string_view, Keyword> t;
        for (std::string_view name : {
                 "aftncn", "aftnsep", "aftnsepc", "annotation", "atnauthor", "atnid", "bkmkend", "bkmkstart",
                 "colorschememapping", "colortbl", "datastore", "fldinst", "filetbl", "footer", "footerf",
                 "footerl", "footerr", "footnote", "ftncn", "ftnsep", "ftnsepc", "generator", "header",
                 "headerf", "headerl", "headerr", "info", "latentstyles", "listoverridetable", "listtable",
                 "listtext", "nonshppict", "object", "pict", "pn", "pntext", "revtbl", "rsidtbl", "shpinst",
                 "stylesheet", "tc", "template", "themedata", "xe", "xmlnstbl"})
            t.emplace(name, Keyword{Kw::SkipDest});
        t.emplace("fonttbl", Keyword{Kw::FontTable});
        for (std::string_view name : {"par", "line", "sect", "page", "row"})
            t.emplace(name, Keyword{Kw::Char, u'\n'});
        for (std::string_view name : {"tab", "cell", "nestcell"})
            t.emplace(name, Keyword{Kw::Char, u'\t'});
        for (std::string_view name : {"emspace", "enspace", "qmspace"})
            t.emplace(name, Keyword{Kw::Char, u' '});
        t.emplace("emdash", Keyword{Kw::Char, u'\u2014'});
        t.emplace("endash", Keyword{Kw::Char, u'\u2013'});
        t.emplace("lquote", Keyword{Kw::Char, u'\u2018'});
        t.emplace("rquote", Keyword{Kw::Char, u'\u2019'});
        t.emplace("ldblquote", Keyword{Kw::Char, u'\u201C'});
        t.emplace("rdblquote", Keyword{Kw::Char, u'\u201D'});
        t.emplace("bullet", Keyword{Kw::Char, u'\u2022'});
        t.emplace("ansi", Keyword{Kw::Ansi, 1252});
        t.emplace("mac", Keyword{Kw::Ansi, 10000});
        t.emplace("pc", Keyword{Kw::Ansi, 437});
        t.emplace("pca", Keyword{Kw::Ansi, 850});
        t.emplace("ansicpg", Keyword{Kw::AnsiCpg});
        t.emplace("deff", Keyword{Kw::Deff});
        t.emplace("f", Keyword{Kw::Font});
        t.emplace("fcharset", Keyword{Kw::FontCharset});
        t.emplace("cpg", Keyword{Kw::CodePage});
        t.emplace("uc", Keyword{Kw::Uc});
        t.emplace("u", Keyword{Kw::Unicode});
        t.emplace("bin", Keyword{Kw::Bin});
        t.emplace("plain", Keyword{Kw::Plain});
        return t;
    }();
    return table;
}

// Windows code page of a font character set; 0 when the set names none (default, symbol).
int CharsetCodePage(std::int64_t charset)
{
    switch (charset) {
    case 0: return 1252;
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

// Lead bytes of the double-byte code pages; a lead byte takes the next byte with it.
bool IsLeadByte(int codePage, unsigned char b)
{
    switch (codePage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936: case 949: case 950: case 1361: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

QByteArray CodecName(int codePage)
{
    switch (codePage) {
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 10000: return "macintosh";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
int HexValue(unsigned char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Unpaired surrogates (from a damaged \uN pair) become U+FFFD so the text stays valid UTF-16.
void ReplaceLoneSurrogates(QString& s)
{
    const qsizetype n = s.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = s.at(i);
        if (c.isHighSurrogate() && i + 1 < n && s.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            s[i] = QChar::ReplacementCharacter;
    }
}

class RtfParser {
public:
    explicit RtfParser(const QByteArray& rtf)
        : p_(reinterpret_cast<const unsigned char*>(rtf.constData())), end_(p_ + rtf.size())
    {
        out_.reserve(rtf.size() / 2);
    }

    QString run()
    {
        while (p_ < end_) {
            const unsigned char c = *p_++;
            switch (c) {
            case '{': openGroup(); break;
            case '}':
                if (!closeGroup())
                    p_ = end_; // the document's own group has ended
                break;
            case '\\': controlSequence(); break;
            case '\r': case '\n': break;
            default: textByte(c); break;
            }
        }
        flushBytes();
        ReplaceLoneSurrogates(out_);
        return std::move(out_);
    }

private:
    struct FontCodePages {
        int charset = 0; // from \fcharsetN
        int cpg = 0;     // from \cpgN, which wins
    };

    Group& top() { return stack_.back(); }
    int depth() const { return static_cast<int>(stack_.size()) + overflow_; }
    bool inText() const { return !stack_.empty() && stack_.back().dest == Dest::Text; }

    void openGroup()
    {
        flushBytes();
        skipCount_ = 0;
        if (stack_.empty())
            stack_.push_back(Group{});
        else if (static_cast<int>(stack_.size()) < kMaxDepth)
            stack_.push_back(stack_.back());
        else
            ++overflow_;
    }

    // False when the outermost group closes.
    bool closeGroup()
    {
        flushBytes();
        skipCount_ = 0;
        if (overflow_ > 0) {
            --overflow_;
            return true;
        }
        if (!stack_.empty())
            stack_.pop_back();
        return !stack_.empty();
    }

    // Every token except a text byte passes here: while the fallback of a \uN is being
    // skipped, it is one of the skipped characters. True when the token is to be acted on.
    bool takeToken()
    {
        flushBytes();
        if (skipCount_ > 0 && inText()) {
            --skipCount_;
            return false;
        }
        return true;
    }

    void put(char16_t ch)
    {
        if (takeToken() && inText())
            out_.append(QChar(ch));
    }

    void putCodePoint(std::int64_t n)
    {
        if (n < 0)
            n += 65536;
        if (n <= 0 || n > 0x10FFFF)
            return;
        if (n > 0xFFFF) {
            const auto ucs4 = static_cast<char32_t>(n);
            out_.append(QChar(QChar::highSurrogate(ucs4)));
            out_.append(QChar(QChar::lowSurrogate(ucs4)));
        } else {
            out_.append(QChar(static_cast<char16_t>(n)));
        }
    }

    // A byte of text in the current code page (\'hh or a raw 8-bit byte).
    void textByteInCodePage(unsigned char b)
    {
        if (!inText())
            return;
        if (skipCount_ > 0) {
            --skipCount_;
            return;
        }
        const int cp = currentCodePage();
        if (!pending_.isEmpty() && cp != pendingCodePage_)
            flushBytes();
        pendingCodePage_ = cp;
        pending_.append(static_cast<char>(b));
        if (needTrail_)
            needTrail_ = false;
        else
            needTrail_ = IsLeadByte(cp, b);
    }

    void textByte(unsigned char c)
    {
        if (!inText())
            return;
        // A double-byte character may carry its second byte as a plain character: \'83A.
        if (needTrail_ && c >= 0x40 && skipCount_ == 0 && !pending_.isEmpty()) {
            textByteInCodePage(c);
            return;
        }
        if (c >= 0x80) {
            textByteInCodePage(c);
            return;
        }
        if (c == '\t')
            put(u'\t');
        else if (c >= 0x20)
            put(char16_t(c));
    }

    void controlSequence()
    {
        if (p_ >= end_)
            return;
        const unsigned char c = *p_;
        if (IsLetter(c)) {
            controlWord();
            return;
        }
        ++p_;
        switch (c) {
        case '\'': {
            int value = 0;
            int digits = 0;
            while (digits < 2 && p_ < end_ && HexValue(*p_) >= 0) {
                value = value * 16 + HexValue(*p_++);
                ++digits;
            }
            if (digits == 2)
                textByteInCodePage(static_cast<unsigned char>(value));
            break;
        }
        case '\\': case '{': case '}': put(char16_t(c)); break;
        case '~': put(u' '); break;
        case '_': put(u'-'); break;
        case '\r': case '\n': put(u'\n'); break;
        case '*':
            // An ignorable destination. The document's own group is never dropped whole.
            if (takeToken() && depth() > 1)
                top().dest = Dest::Skip;
            break;
        default: takeToken(); break; // \- optional hyphen, \| \: and unknown symbols
        }
    }

    void controlWord()
    {
        const unsigned char* nameStart = p_;
        while (p_ < end_ && IsLetter(*p_))
            ++p_;
        const std::string_view name(reinterpret_cast<const char*>(nameStart), static_cast<size_t>(p_ - nameStart));
        bool hasParameter = false;
        std::int64_t parameter = 0;
        bool negative = false;
        if (p_ + 1 < end_ && *p_ == '-' && IsDigit(p_[1])) {
            negative = true;
            ++p_;
        }
        while (p_ < end_ && IsDigit(*p_)) {
            hasParameter = true;
            parameter = std::min(parameter * 10 + (*p_ - '0'), kMaxParameter);
            ++p_;
        }
        if (negative)
            parameter = -parameter;
        if (p_ < end_ && *p_ == ' ')
            ++p_;

        const auto& keywords = Keywords();
        const auto it = keywords.find(name);
        if (it == keywords.end()) {
            takeToken();
            return;
        }
        const Keyword kw = it->second;
        if (kw.kind == Kw::Bin) {
            // Raw bytes follow, in any destination; they may hold braces and backslashes.
            const std::int64_t count = std::max<std::int64_t>(parameter, 0);
            p_ += std::min<std::int64_t>(count, end_ - p_);
            takeToken();
            return;
        }
        if (kw.kind == Kw::Char) {
            put(kw.ch);
            return;
        }
        if (!takeToken() || stack_.empty())
            return;
        Group& g = top();
        const int value = static_cast<int>(std::clamp<std::int64_t>(parameter, -kMaxParameter, kMaxParameter));
        switch (kw.kind) {
        case Kw::SkipDest:
            if (depth() > 1)
                g.dest = Dest::Skip;
            break;
        case Kw::FontTable:
            if (depth() > 1 && g.dest != Dest::Skip) {
                g.dest = Dest::FontTable;
                definingFont_ = -1;
            }
            break;
        case Kw::Ansi: documentCodePage_ = kw.ch; break;
        case Kw::AnsiCpg:
            if (hasParameter)
                documentCodePage_ = value;
            break;
        case Kw::Deff: defaultFont_ = value; break;
        case Kw::Font:
            if (g.dest == Dest::FontTable)
                definingFont_ = value;
            else if (g.dest == Dest::Text)
                g.font = value;
            break;
        case Kw::FontCharset:
            if (g.dest == Dest::FontTable && definingFont_ >= 0)
                fonts_[definingFont_].charset = CharsetCodePage(parameter);
            break;
        case Kw::CodePage:
            if (g.dest == Dest::FontTable && definingFont_ >= 0)
                fonts_[definingFont_].cpg = std::max(value, 0);
            break;
        case Kw::Uc: g.uc = std::max(value, 0); break;
        case Kw::Unicode:
            if (g.dest == Dest::Text) {
                putCodePoint(parameter);
                skipCount_ = g.uc;
            }
            break;
        case Kw::Plain:
            if (g.dest == Dest::Text)
                g.font = -1;
            break;
        case Kw::Char: case Kw::Bin: break;
        }
    }

    int fontCodePage(int font) const
    {
        const auto it = fonts_.constFind(font);
        if (it == fonts_.constEnd())
            return 0;
        return it->cpg > 0 ? it->cpg : it->charset;
    }

    int currentCodePage() const
    {
        const int font = stack_.back().font >= 0 ? stack_.back().font : defaultFont_;
        const int cp = font >= 0 ? fontCodePage(font) : 0;
        return cp > 0 ? cp : documentCodePage_;
    }

    QStringDecoder& decoderFor(int codePage)
    {
        const auto it = decoders_.find(codePage);
        if (it != decoders_.end())
            return *it->second;
        auto decoder = std::make_unique<QStringDecoder>(CodecName(codePage).constData());
        QStringDecoder* chosen = decoder.get();
        if (decoder->isValid()) {
            ownedDecoders_.push_back(std::move(decoder));
        } else if (codePage != kDefaultCodePage) {
            chosen = &decoderFor(kDefaultCodePage); // unknown code pages read as Windows-1252
        } else {
            ownedDecoders_.push_back(std::make_unique<QStringDecoder>(QStringDecoder::Latin1));
            chosen = ownedDecoders_.back().get();
        }
        decoders_.emplace(codePage, chosen);
        return *chosen;
    }

    void flushBytes()
    {
        needTrail_ = false;
        if (pending_.isEmpty())
            return;
        QStringDecoder& decoder = decoderFor(pendingCodePage_);
        out_.append(decoder.decode(pending_));
        decoder.resetState(); // a lead byte without its trail byte is dropped
        pending_.clear();
    }

    const unsigned char* p_;
    const unsigned char* const end_;
    std::vector<Group> stack_;
    int overflow_ = 0;      // groups beyond kMaxDepth still open
    int skipCount_ = 0;     // fallback characters of the last \uN still to skip
    int documentCodePage_ = kDefaultCodePage;
    int defaultFont_ = -1;
    int definingFont_ = -1; // the font table entry being read
    QHash<int, FontCodePages> fonts_;
    std::vector<std::unique_ptr<QStringDecoder>> ownedDecoders_;
    std::unordered_map<int, QStringDecoder*> decoders_; // by code page; unknown ones share one
    QByteArray pending_;    // undecoded text bytes, all in pendingCodePage_
    int pendingCodePage_ = kDefaultCodePage;
    bool needTrail_ = false;
    QString out_;
};

} // namespace

QString RtfToPlainText(const QByteArray& rtf, bool* ok)
{
    const bool isRtf = rtf.startsWith("{\\rtf");
    if (ok)
        *ok = isRtf;
    if (!isRtf)
        return {};
    return RtfParser(rtf).run();
}
