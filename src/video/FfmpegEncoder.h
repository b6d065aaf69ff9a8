#pragma once
// The video encoder on FFmpeg: tasks take their frames from the starting thread's frame handler
// and are encoded and written on a worker thread (see EncodingRun).

#include "EncoderOptions.h"

#include "support/VideoEncoder.h"

#include <QString>
#include <memory>
#include <vector>

class EncodingRun;
class QObject;
class VideoOutputFile;

class FfmpegEncoder : public VideoEncoder {
public:
    FfmpegEncoder();
    ~FfmpegEncoder() override;
    FfmpegEncoder(const FfmpegEncoder&) = delete;
    FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

    bool working() const override { return m_working; }
    void stop(bool wait) override;
    void clearTasks() override;
    int addTask(const QString& inputName, const EncoderOptions& input) override;
    // Opens the file at once: every failure to open it shows here.
    int setOutput(int task, const QString& fileName, const EncoderOptions& output) override;
    int addTask(const QString& inputName, const QString& inputOptions) override;
    int setOutput(int task, const QString& fileName, const QString& outputOptions) override;
    void removeTask(int task) override;
    // Encodes the tasks with an open output, in order; they are used up by the run.
    void start(EncoderEvents events) override;
    QString lastError() const override;

private:
    struct Task {
        QString inputName;
        EncoderOptions input;
        std::unique_ptr<VideoOutputFile> output;
    };

    Task* task(int index);
    int fail(const QString& error);
    // The run has ended (its terminate is due, or stop(true) waited for it).
    void runEnded();

    std::vector<std::unique_ptr<Task>> m_tasks; // removed tasks leave an empty slot
    std::shared_ptr<EncodingRun> m_run;
    QObject* m_receiver = nullptr;
    bool m_working = false;
    QString m_lastError;
};

std::unique_ptr<VideoEncoder> MakeFfmpegEncoder();
