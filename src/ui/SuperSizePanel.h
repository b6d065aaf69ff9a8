#pragma once
// Connects the supersize panel's widgets (below `root`) with the conversion's state: the two
// buttons run their handlers, the check boxes set the options, and the file name, log,
// progress bar and button caption follow the state.

class QWidget;
class Session;

void ConnectSuperPanel(QWidget* root, Session& s);
