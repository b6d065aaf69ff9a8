#pragma once
// The video sizes of the four video types; the chosen size can also be a run's canvas.

#include <QSize>
#include <vector>

class Session;

std::vector<QSize> VideoSizesOfType(int type);
// Fills the size list for the chosen type and selects the item at 80 % of the list.
void SelectVideoType(Session& s);
// Takes the selected size as VideoWidth x VideoHeight.
void SelectVideoSize(Session& s);
// The estimated size of the video in the status panel.
void ShowVideoSize(Session& s);
