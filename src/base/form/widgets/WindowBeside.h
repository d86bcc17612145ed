#pragma once

class QWidget;

// Opens a tool window beside what it belongs to: to the right of the
// anchor's window where the screen has room, else to its left, else over
// the anchor itself; never larger than the screen's available area.
void PlaceBeside(QWidget *window, const QWidget *anchor);
