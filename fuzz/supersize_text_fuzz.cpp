// The supersize reader and counter on arbitrary files: the file is read in blocks of a size the
// input chooses (down to a few bytes, so that characters and words are cut at every place) and
// counted, and the words and counts must be the ones of the same file read in one block; the
// counts add up to the tokens counted.
#include "FuzzReach.h"
#include "FuzzSession.h"
#include "text/SuperTextReader.h"
#include "text/SuperWordCounter.h"

#include <QFile>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

namespace {

struct Counted {
    std::map<std::string, std::uint64_t> words;
    std::uint64_t tokens = 0;
    SuperTextReader::Status status = SuperTextReader::Status::CannotOpen;
};

Counted Count(const QString& path, qsizetype block, const QString& remove)
{
    Counted out;
    SuperTextReader reader(block);
    SuperWordCounter counter(remove);
    if (reader.open(path)) {
        for (QByteArrayView text; !(text = reader.next()).isEmpty();)
            counter.feed(text);
        counter.finish();
    }
    out.status = reader.status();
    std::uint64_t sum = 0;
    for (const SuperWordTable::Word& w : counter.table().words()) {
        out.words[std::string(w.data, w.size)] += w.count;
        sum += w.count;
    }
    out.tokens = counter.tokens();
    if (sum != out.tokens)
        std::abort();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const QString path = FuzzFolder() + QStringLiteral("/super.txt");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const qsizetype block = size > 0 ? 4 + data[0] % 61 : 4;
    // the removed characters: ASCII punctuation and a few beyond it, or none
    const QString remove = size > 1 && data[1] % 2 ? QString::fromUtf8(".,;:!?()\"'«»—…") : QString();
    const Counted small = Count(path, block, remove);
    const Counted whole = Count(path, 1 << 20, remove);
    // a file refused as binary data is refused whatever the block size
    if (small.status != whole.status)
        std::abort();
    if (whole.status == SuperTextReader::Status::NotText)
        return 0;
    if (whole.status != SuperTextReader::Status::End)
        std::abort();
    FuzzInputTaken();
    if (small.words != whole.words || small.tokens != whole.tokens)
        std::abort();
    return 0;
}
