// What a deletion asks of the main window and of the windows registered with
// it: body indexes and label captions follow the bodies down.
#include <vector>

#include "engine/module1.h"
#include "mainwindow/Form1.h"
#include "mainwindow/bodylists.h"
#include "mainwindow/listregistry.h"

void Form1::BodyDeleted(int k) { BodiesDeleted({k}); }

void Form1::BodiesDeleted(const std::vector<int>& ks) {
    if (ks.empty()) return;
    auto& v = Module1::View;

    // The captions move with their bodies, so that a caller that deletes
    // several bodies before rebuilding the labels still sees the right names.
    objLabel.CloseUpCaptions(std::vector<int>(ks.rbegin(), ks.rend()), Module1::Bodies.objects);

    for (int k : ks) {
        v.PointerTarget = ui::IndexAfterDeletion(v.PointerTarget, k);
        // A frame locked to the deleted body's period has nothing left to follow.
        if (v.RotatingObject == k) v.AutoRotatingPeriod = false;
        v.RotatingObject = ui::IndexAfterDeletion(v.RotatingObject, k);
        popupObject_ = ui::IndexAfterDeletion(popupObject_, k);
        ui::ObjectLists().RunBodyDeleted(k);
    }

    // The focus body's system is rebuilt once the table and the focus have
    // settled (ReselectFocusList ends every deletion).
    systemRebuildPending_ = true;
    UpdateScreen();
}

void Form1::ReselectFocusList() {
    ui::ObjectLists().RunFocusReselect();
    if (systemRebuildPending_) {
        systemRebuildPending_ = false;
        if (!Module1::View.anchor) AssembleSystemElements();
    }
}
