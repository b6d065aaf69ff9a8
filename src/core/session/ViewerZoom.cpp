#include "ViewerZoom.h"

#include "session/Session.h"

#include <algorithm>
#include <cmath>

int FitPercent(float fitZoom)
{
    // down to a whole percent: rounded up, the picture would be a little larger than the view
    // and bring the scroll bars
    return std::max(1, int(std::floor(double(fitZoom) * 100 + 1e-4)));
}

namespace {

float FitZoomFor(const Session& s, const QImage& picture)
{
    return float(std::min(double(s.ViewerClientWidth) / picture.width(), double(s.ViewerClientHeight) / picture.height()));
}

} // namespace

void SetViewerRoom(Session& s, int width, int height)
{
    s.ViewerClientWidth = std::max(1, width);
    s.ViewerClientHeight = std::max(1, height);
    const QImage& picture = s.canvas.ResultBitmap;
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0)
        s.FitZoom = FitZoomFor(s, picture);
}

void SetZoom(Session& s)
{
    const QImage& picture = s.canvas.ResultBitmap;
    s.form.setImage(Ctl::Viewer, picture);
    s.edit.UndoSteps.clear(); // a new picture: the steps of the old one are gone
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return;
    s.FitZoom = FitZoomFor(s, picture);
    s.form.setValue(Ctl::ZoomBar, FitPercent(s.FitZoom));
    ViewerZoom(s, ZoomSender::ZoomBar);
}

void ViewerZoom(Session& s, ZoomSender sender)
{
    switch (sender) {
    case ZoomSender::Fit:
        s.form.setValue(Ctl::ZoomBar, FitPercent(s.FitZoom));
        break;
    case ZoomSender::OneX:
        s.form.setValue(Ctl::ZoomBar, 100);
        break;
    case ZoomSender::TwoX:
        s.form.setValue(Ctl::ZoomBar, 200);
        break;
    case ZoomSender::ZoomBar:
        break;
    }
}

void ShowAnimationView(Session& s, bool on)
{
    if (on) {
        s.form.setVisible(Ctl::AnimView32, true);
        s.form.setVisible(Ctl::Viewer, false);
        return;
    }
    s.form.setVisible(Ctl::Viewer, true);
    // the detached viewer keeps its view, and shows the picture again
    s.form.setVisible(Ctl::AnimView32, s.form.checked(Ctl::SWDetach));
    s.form.setImage(Ctl::AnimView32, s.form.image(Ctl::Viewer));
}
