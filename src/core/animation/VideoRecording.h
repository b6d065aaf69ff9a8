#pragma once
// Recording the animation as a video: the checks before, the encoder's set-up with its option
// strings, the frames it asks for, its progress and its end.

#include <QString>
#include <functional>

class QImage;
class Session;
struct Folders;

struct VideoCodec {
    const char* item;      // the codec list's text
    const char* codecName; // the encoder's name of the codec
    const char* extension; // the container's extension
    const char* filter;    // the save dialog's filter
};
// The codecs of the codec list, in its order.
const VideoCodec& VideoCodecAt(int index);
int VideoCodecCount();
// The codec index of a file extension (".mp4"...), -1 for none; ".mp4" is the first codec.
// The web's H.264 of an .mp4 is chosen by its index.
int VideoCodecOfExtension(const QString& extension);
inline constexpr int kWebVideoCodec = 4; // "H.264 for the web"
// The codec a file is written with: the chosen one (CodecCombo) when the file has its
// extension, else the first of the file's extension; -1 for none.
int VideoCodecOfFile(int chosenCodec, const QString& fileName);

// The folder the video's save dialog opens in: the desktop, or where it is missing the save
// folder, the pictures or the documents folder that exists, else the home folder.
QString VideoSaveFolder(const Folders& folders);
// Desktop/"Verbolith Animation" + ext, or "Verbolith Animation_n" + ext for the first free n.
QString ProposedVideoName(const QString& desktop, const QString& extension);
void RecordAnimation(Session& s);
bool CreateMPEGVideo(Session& s);
// The save dialog for a video of the chosen codec; the name it returns carries the codec's
// extension. Empty when the user cancelled.
QString ChooseVideoFile(Session& s);
// Asks for the file, opens the encoder for the canvas and starts it with this frame source
// (the animation's or another's); false when the user cancelled or the encoder failed.
bool StartVideoEncoding(Session& s, std::function<int(QImage&)> readFrame);
// The checks every recording makes first: not while one runs, not from picture colours, and
// only of a picture made at the video size. False (the message shown) when one fails.
bool MayRecord(Session& s);
// The encoder asks for the next frame: 0 when `canvas` holds it, -1 when the input ends.
int FFFIAReadFrameCanvas(Session& s, QImage& canvas);
void FFEncoderProgress(Session& s, long long frameNumber, long long bytes);
void FFEncoderTerminate(Session& s, int taskIndex, bool finished, bool exception);
void FFLogLog(Session& s, int level, const QString& message);
// The window closes: a recording in progress is finished with the frames so far.
void FFMPEGClose(Session& s);
void SelectVideoCodec(Session& s);
