#pragma once
class QMainWindow;

// The shutdown sequence: save the settings, write Zendrabel.ini with the
// current db_filename, export the diary and start its upload when set up,
// and take the main window away. Runs through the orderly program end.
void on_closing(QMainWindow& master);

// The shutdown upload's time limit: the window is gone and nobody reads its
// status, and a pupil who starts the program again meanwhile would be asked
// about a second copy.
inline constexpr int Upload_Beim_Beenden_ms = 10000;

// After the event loop has ended: lets the upload that on_closing started
// finish (its own time limit bounds it), in an event loop of its own. Returns
// at once when there is none.
void Herunterfahren_Abschliessen();
