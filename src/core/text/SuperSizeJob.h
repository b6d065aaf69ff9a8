#pragma once
// One conversion of a supersize file into its frequency file: one line per distinct word, the
// word in lower case, ": " and its count, in the order of the ranked list, as UTF-8. The file
// is read, counted and written on a thread of its own; the job reports each stage and its
// progress on the thread that made it, and only there is the new file put in place (a
// temporary file beside it until then), so a cancelled conversion never leaves one.

#include "support/AtomicFile.h"
#include "text/SuperWordRuns.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

class SuperTextReader;

enum class SuperStage {
    Lines,      // the lines have been counted: the words are read next
    Processing, // reading the words; progress in percent of the file
    Sorting,    // every word is counted: ordering the distinct words
    Counting,   // the words are ordered: writing one line per word; progress in percent
};

struct SuperResult {
    // CannotSpill: the temporary folder took no more of the words (a full disk)
    enum class Outcome { Written, Cancelled, CannotRead, NotText, Changed, CannotWrite, CannotSpill };
    Outcome outcome = Outcome::Cancelled;
    qint64 lines = 0;
    qint64 uniqueWords = 0;
    qint64 words = 0;
};

class SuperSizeJob : public QObject {
    Q_OBJECT
public:
    // `removeChars`: the characters deleted from the text before it is split into words.
    // `blockBytes`: how much of the file is read at a time.
    SuperSizeJob(QString input, QString output, QString removeChars, qsizetype blockBytes = 256 << 10);
    // A job that still runs is cancelled and waited for.
    ~SuperSizeJob() override;

    // Where the words go once the memory budget is used up (the temporary folder unless set),
    // and the budget; before start().
    void setSpilling(QString folder, SuperMemoryBudget budget);

    // Opens the input and a temporary file beside the output and starts the thread. False
    // when one of them cannot be opened (result() says which); nothing is left behind then.
    bool start();
    // Stops the thread at its next step; the job ends as Cancelled and writes nothing.
    void cancel();
    bool cancelled() const { return cancel_.load(); }
    bool running() const { return running_; }
    const SuperResult& result() const { return result_; }
    const QString& outputFile() const { return output_; }
    // Lets events run until the job has finished (the command line and the tests).
    void wait();

signals:
    void stageReached(SuperStage stage, qint64 value); // Lines: the number of lines
    void progressed(SuperStage stage, int percent);
    // The end, on the job's thread; a written file is in place.
    void finished(const SuperResult& result);

private:
    void run();
    // The words merged from their runs into the new file.
    void writeMerged(SuperRuns& runs, SuperResult& r, const std::function<void(SuperResult::Outcome)>& finish);
    void post(SuperStage stage, qint64 value, bool progress);
    void end(SuperResult result);

    QString input_;
    QString output_;
    QString removeChars_;
    qsizetype blockBytes_;
    QString spillFolder_;
    SuperMemoryBudget budget_;
    std::unique_ptr<SuperTextReader> reader_;
    AtomicFile file_;
    std::thread thread_;
    std::atomic<bool> cancel_{false};
    bool running_ = false;
    SuperResult result_;
};
