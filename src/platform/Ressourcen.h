#pragma once
#include <QString>

// Path of a file that ships with the program: the data folder beside the
// executable (build tree: daten/, installed: ../share/zendrabel/) when it
// holds the file, otherwise the working directory.
QString resource_path(const QString& relative_path);
