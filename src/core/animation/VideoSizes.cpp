/*
 * Builds the list of sizes for a video type and takes the user's pick into the session.
 * SelectVideoType fills the list and calls SelectVideoSize, which stores width and height and
 * calls ShowVideoSize for the estimate. The sizes are built anew from the type each time, so an
 * index is right just for the type the list was filled with.
 */
#include "VideoSizes.h"

#include "animation/VideoRates.h"
#include "controls/RunControls.h"
#include "session/Session.h"

std::vector<QSize> VideoSizesOfType(int type)
{
    std::vector<int> widths;
    std::vector<QSize> sizes;
    switch (type) {
    case 0:
        for (int w = 272; w <= 640; w += 16)
            widths.push_back(w);
        widths.insert(widths.end(), {800, 1024, 1152, 1280, 1400, 1600});
        for (int w : widths)
            sizes.emplace_back(w, RoundHalfEven(w * 3 / 4.0));
        break;
    case 2:
        for (int w : {1280, 1440, 1680, 1920, 2560})
            sizes.emplace_back(w, RoundHalfEven(w * 10 / 16.0));
        break;
    case 3:
        // Written out because 1360 and 1366 are not exact 16:9 widths for 768 lines: 1360 * 9 / 16
        // would give 765.
        sizes = {{1360, 768}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}};
        break;
    // Any unknown type gets the 16:9 list, so the result is never empty and SelectVideoSize always
    // has a size to clamp to.
    default:
        for (int w = 320; w <= 1280; w += 64)
            widths.push_back(w);
        widths.insert(widths.end(), {1360, 1600, 1920, 2048, 2560});
        for (int w : widths)
            sizes.emplace_back(w, RoundHalfEven(w * 9 / 16.0));
        break;
    }
    return sizes;
}

void SelectVideoType(Session& s)
{
    const std::vector<QSize> sizes = VideoSizesOfType(s.form.value(Ctl::VideoTypeCombo));
    QStringList items;
    for (const QSize& z : sizes)
        items << QString::asprintf("%d x %d", z.width(), z.height());
    s.form.setItems(Ctl::VideoSizesCombo, items);
    s.form.setMaximum(Ctl::VideoSizesCombo, static_cast<int>(sizes.size()) - 1);
    // Type 0 has 30 sizes, so index 24 is chosen: 800 x 600.
    s.form.setValue(Ctl::VideoSizesCombo, std::min(RoundHalfEven(sizes.size() * 0.8), static_cast<int>(sizes.size()) - 1));
    SelectVideoSize(s);
}

void SelectVideoSize(Session& s)
{
    const std::vector<QSize> sizes = VideoSizesOfType(s.form.value(Ctl::VideoTypeCombo));
    const int i = std::clamp(s.form.value(Ctl::VideoSizesCombo), 0, static_cast<int>(sizes.size()) - 1);
    s.VideoWidth = sizes[static_cast<size_t>(i)].width();
    s.VideoHeight = sizes[static_cast<size_t>(i)].height();
    ShowVideoSize(s);
}

void ShowVideoSize(Session& s)
{
    const RunControls rc = ReadRunControls(s.form);
    TakeVideoFrameRate(s.anim, rc);
    const SizeEstimate mb = EstimatedVideoSize(QSize(s.VideoWidth, s.VideoHeight), rc.FrateBar, rc.VidBar);
    s.setStatus(QString::asprintf("%s: %d - %d MB", qPrintable(s.mtext(Msg::EstimatedVideoSize)), mb.low, mb.high));
}
