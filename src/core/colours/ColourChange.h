#pragma once
// What a colour routine changed that the picture has to show: the redraws it asks for, in the
// order it asks for them, and the lines it has for the activity log. The routine's caller (the
// handler of the control) writes the lines and draws the picture again for each redraw.

#include <QString>
#include <QStringList>
#include <vector>

// Who asked for a redraw: the background patches and the redraw button keep the words'
// colours; anything else gives them new colours.
enum class RedrawSender { Other, BaseColor, SchemePanel, Panel5, Panel11, Panel12, Panel2, BkColPanel, RedrawBtn,
                          BlackPanel, WhitePanel, EduColours };

// (a change left unshown is a picture left in the old colours: the compiler says so)
struct [[nodiscard]] ColourChange {
    struct Redraw {
        RedrawSender sender = RedrawSender::Other;
        // The words keep the colours they were just given (one custom colour was changed).
        bool keepCustomColours = false;
        bool operator==(const Redraw&) const = default;
    };
    std::vector<Redraw> redraws;
    QStringList logLines;
    // The palette file could not be read: the colour set stays as it was.
    bool unreadable = false;

    void redraw(RedrawSender sender = RedrawSender::Other) { redraws.push_back({sender, false}); }
    // Appends what a later step changed.
    void then(const ColourChange& later)
    {
        redraws.insert(redraws.end(), later.redraws.begin(), later.redraws.end());
        logLines += later.logLines;
    }
};
