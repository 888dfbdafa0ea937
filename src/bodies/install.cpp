/*
 * Registers one window row per body dialog under its platform::Win key. The two editors, the
 * multiple-object dialog and the class library supply their own row through WindowRow, while
 * frmDeleteObjects gets the generic ModalDialog row.
 */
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
    windows.Add(platform::Win::ObjEdit, ObjEdit::WindowRow());
    windows.Add(platform::Win::frmEditObjectsElements, frmEditObjectsElements::WindowRow());
    windows.Add(platform::Win::frmCreateMultipleObjects, frmCreateMultipleObjects::WindowRow());
    windows.Add(platform::Win::frmDeleteObjects, platform::ModalDialog<frmDeleteObjects>());
    windows.Add(platform::Win::CreateObjectClass, CreateObjectClass::WindowRow());
}

}  // namespace bodies
