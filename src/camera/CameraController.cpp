#include "camera/CameraController.h"

namespace scurry {

void CameraController::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("cam", cam, Required);
    f("camDataInGame", camDataInGame);
    f("camDataLost", camDataLost);
    f("camDataWin", camDataWin);
}

void CameraController::CameraWin() {}

}  // namespace scurry
