#pragma once
class QMainWindow;

// The shutdown sequence: save the settings, write Zendrabel.ini with the
// current db_filename, export the diary and start its upload when set up,
// and take the main window away. Runs through the orderly program end.
void on_closing(QMainWindow& master);

// After the event loop has ended: lets the upload that on_closing started
// finish (its own time limit bounds it), in an event loop of its own. Returns
// at once when there is none.
void Herunterfahren_Abschliessen();
