#pragma once
// The body dialogs' rows of platform::Windows(): the two editors
// (Win::ObjEdit, Win::frmEditObjectsElements), Win::frmCreateMultipleObjects,
// Win::frmDeleteObjects (modal) and the class library Win::CreateObjectClass.
namespace bodies {

void AddWindowRows();

}  // namespace bodies
