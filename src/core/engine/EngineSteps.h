#pragma once
// Steps of a run that belong to the canvas, placement, colour and viewer subsystems.

#include <QString>

class Session;

void SetUpCanvas(Session& s);
// Places the words and ends with FinishRun.
void PlaceWords(Session& s);
// Blends the result with the picture of the picture-colour source.
void BlendPictureColours(Session& s);
void SetZoom(Session& s);
// Fetches the web page of the URL field; false when it could not be read.
bool LoadWebPage(Session& s, const QString& url);
void PageControl2Change(Session& s);
