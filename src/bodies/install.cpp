#include "bodies/install.h"

#include "bodies/CreateObjectClass.h"
#include "bodies/ObjEdit.h"
#include "bodies/frmCreateMultipleObjects.h"
#include "bodies/frmDeleteObjects.h"
#include "bodies/frmEditObjectsElements.h"
#include "platform/qt/windowregistry.h"

namespace bodies {

void AddWindowRows() {
    auto& windows = platform::Windows();
    windows.Add("ObjEdit", ObjEdit::WindowRow());
    windows.Add("frmEditObjectsElements", frmEditObjectsElements::WindowRow());
    windows.Add("frmCreateMultipleObjects", frmCreateMultipleObjects::WindowRow());
    windows.Add("frmDeleteObjects", platform::ModalDialog<frmDeleteObjects>());
    windows.Add("CreateObjectClass", CreateObjectClass::WindowRow());
}

}  // namespace bodies
