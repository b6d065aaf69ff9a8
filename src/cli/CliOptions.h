#pragma once
// The command line of verbolith-cli.

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

struct CliOptions {
    QString command;   // analyse, make, layout, video, grow, morph, redraw, print, supersize, controls, help
    QString input;     // the text source
    QStringList files; // morph: the texts to morph, in order (input is the first)
    QString output;    // -o
    QString project;   // --project: the base that every other option overrides
    QString saveProject; // --save-project: the run's controls written as a project
    QString saveRaw;   // --save-raw F.dat (make): the layout of the run
    QString raw;       // --raw F.dat (redraw, print): the layout drawn again
    QString palette;   // --palette NAME
    std::vector<std::pair<QString, QString>> sets; // --set Control=Value, in order
    std::vector<std::pair<QString, QString>> plain; // --words N, --paper A3...: in order, before the sets
    QString codec;     // --codec web: the H.264 that plays everywhere for an .mp4
    std::optional<quint32> seed;
    bool log = false;
    bool json = false;
    bool vectorSvg = false;
    bool noExclusionChars = false; // supersize: the exclusion characters stay in the words
    QString mask;      // --mask NAME|FILE: a listed mask or a picture loaded as the mask
    QString picture;   // --picture FILE: a colour picture (its transparency becomes the mask)
    QString psd;       // --psd FILE: a layered mask
    QString exclusions; // --exclusions FILE: the exclusion list, switched on
    QStringList sources; // --sources FILE...: the texts of a run over multiple sources
    std::optional<int> effect; // --effect N: the animation effect (0 random, 1..71)
    std::optional<int> words;  // --words N: how many words grow (grow)
    // print: the PDF printed to, the pages across and down, the orientation chosen, centring
    // instead of page fill, and the scale in percent
    QString toPdf;
    int pagesAcross = 1;
    int pagesDown = 1;
    bool portrait = false;
    bool center = false;
    std::optional<int> scale;
    // the sheets' paper: A4 unless --paper names another
    QPageSize::PageSizeId paper = QPageSize::A4;
};

// The paper sizes --paper takes, by name (A3, A4, A5, B4, B5, Letter, Legal, Tabloid).
std::optional<QPageSize::PageSizeId> PaperByName(const QString& name);

// make's vector outputs, by the extension of OUT (pdf, emf); nullopt for any other.
enum class VectorFile { Pdf, Emf };
std::optional<VectorFile> VectorFileOf(const QString& fileName);

// The codec index of the video OUT names (its extension, and --codec web for an .mp4); -1 for
// a picture.
int VideoCodecOf(const CliOptions& o);

// Parses the arguments (without the program name); on error returns nullopt and fills `error`.
std::optional<CliOptions> ParseCliOptions(const QStringList& args, QString* error);
