#pragma once
// The body dialogs' rows of platform::Windows(): the two editors
// ("ObjEdit", "frmEditObjectsElements"), "frmCreateMultipleObjects",
// "frmDeleteObjects" (modal) and the class library "CreateObjectClass".
namespace bodies {

void AddWindowRows();

}  // namespace bodies
