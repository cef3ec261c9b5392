#pragma once
// The camera preview of a window's picture box: one preview for the whole program
// (platform::videoCapture), the placeholder picture while none runs.
class QLabel;
class QString;

// Shows the not-available picture (Images\Servizio\ImgNoDisponibile.jpg of the database root, on
// every station) in the box; a missing picture is an error (53, File not found) and leaves the box
// as it was.
void showNoCameraPicture(QLabel* picture);
// Stops a running preview, or starts one in the box (device 0, 30 ms); with no camera the
// placeholder and "Non è stata trovata nessuna Web-Cam". A placeholder that cannot be loaded is
// logged under the caller's object and procedure and the rest goes on; other errors go to the
// caller.
void toggleCameraPreview(QLabel* picture, const QString& object, const QString& procedure);
