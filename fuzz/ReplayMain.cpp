// Runs a fuzz target over files or folders of inputs (the seed corpus), without libFuzzer, and
// fails when not one of them was taken by the target's parser.
#include "FuzzReach.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>

// Passes each file named by the arguments, or found below a named folder, to the target's entry
// point, all in one process, so what a target keeps between calls carries over to the next input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);
// Weak, so a target that defines no initializer still links; the address is then null, hence the
// test before the call.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Made before the initializer runs, so that FuzzApplication() finds an instance and does not
    // create a second one.
    QGuiApplication app(argc, argv);
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int count = 0;
    auto run = [&](const QString& path) {
        QFile f(path);
        // A file that cannot be opened is left out of the count.
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = f.readAll();
        // The buffer outlives the call, as targets that wrap it with fromRawData need.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
        ++count;
    };
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(arg).isDir()) {
            QDirIterator it(arg, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                run(it.next());
        } else {
            run(arg);
        }
    }
    std::printf("replayed %d inputs, %ld taken by the parser\n", count, FuzzTakenInputs());
    // One taken input among 50 is enough to pass; a run that replayed nothing also returns 0.
    if (count > 0 && FuzzTakenInputs() == 0) {
        std::fprintf(stderr, "no input reached the parser: the target fuzzes nothing\n");
        return 1;
    }
    return 0;
}
