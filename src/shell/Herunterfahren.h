#pragma once
class QMainWindow;

// The shutdown sequence: save the settings, write Zendrabel.ini with the
// current db_filename, export and upload the diary when set up, and take the
// main window away. Runs through the orderly program end.
void on_closing(QMainWindow& master);
