#pragma once
// The generation state shared by every engine step: the rank-indexed word arrays (1-based,
// element 0 unused), the counts of a run and its flags.

#include <QDateTime>
#include <QString>
#include <limits>
#include <vector>

struct GenerationState {
    std::vector<QString> RankedWords;
    std::vector<int> RankedFreqs;
    std::vector<int> RankedSizes;
    std::vector<int> WordSources;
    std::vector<int> EduSizes;

    int WordAmount = 0;
    int LastWordIndex = -1;
    int StartFontSize = 40;
    int PassNumber = 1;
    bool MaskOneDone = false;
    int PlacedCount = 0;
    qint64 PlacementStart = 0; // ElapsedTicks when the placement started
    static constexpr qint64 kNoPlacementYet = std::numeric_limits<qint64>::min(); // a run before its placement
    int ColorCursor = 1;
    bool HasLexait = false;

    // run flags
    bool StartBusy = false;
    bool RunActive = false;
    bool AnalysisDone = false;
    bool KeepLayout = false;
    bool RefreshText = false;
    bool UseExclusionList = false;
    bool WebSourcePending = true;
    bool TooFewLines = false;
    bool DataMode = false;

    // Makes every word array hold at least n elements.
    void resizeWordArrays(int n);
};
