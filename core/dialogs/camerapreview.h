#pragma once
// The camera preview of a window's picture box: one preview for the whole program
// (platform::videoCapture), the placeholder picture while none runs.
class QLabel;

// Shows Images\Servizio\ImgNoDisponibile.jpg of the database root in the box ("Web-Cam" without it).
void showNoCameraPicture(QLabel* picture);
// Stops a running preview, or starts one in the box (device 0, 30 ms); with no camera the
// placeholder and "Non è stata trovata nessuna Web-Cam". Errors go to the caller.
void toggleCameraPreview(QLabel* picture);
