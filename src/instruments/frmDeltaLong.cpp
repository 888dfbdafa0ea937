/*
 * Computes the true longitudes of two chosen bodies afresh at each refStep and writes their
 * difference into a text field. PairBox supplies the chosen pair and the box number, which is
 * given back on closing.
 */
#include "instruments/frmDeltaLong.h"

#include "engine/orbital.h"
#include "engine/module1.h"
#include "engine/state.h"
#include "instruments/boxes.h"
#include "platform/core/guard.h"

namespace instruments {

frmDeltaLong::frmDeltaLong(QWidget* owner) : PairBox(owner, true, ui::BoxKind::DeltaLong) {
    SetClientTwips(4095, 720);
    PlaceTwips(Combo1, 0, 0, 2055, 315);
    PlaceTwips(Combo2, 2040, 0, 2055, 315);
    Text1 = new QLineEdit(this);
    PlaceTwips(Text1, 0, 360, 4095, 315);
    ForwardKeys(this, true, true);
    ForwardKeys(Combo1, true, true);
    ForwardKeys(Combo2, true, true);
}

frmDeltaLong::~frmDeltaLong() { ForgetBox(this); }

void frmDeltaLong::Form_Load() {
    Text1->setText("Text1");
    Combo1->clear();
    Combo2->clear();
    Combo1->setEditText("Combo1");
    Combo2->setEditText("Combo1");
    move(0, TwipsToPixels(850));
    LoadPair();
}

void frmDeltaLong::Form_Unload() {
    UnregisterLists();
    // Marks this box's number as no longer in use.
    Module1::DeltaLongBoxes.SetUsed(distID, false);
}

void frmDeltaLong::refStep() {
    auto& t = Module1::Bodies;
    const int a = Srb1a;
    const int b = Srb1b;
    // Each body's elements about the body its own reference names (the
    // floating point when none does).
    if (platform::InRange(a, 0, engine::MaxBodyIndex))
        Module1::ComputeOrbitalElements(a, Module1::FindObjectByName(t.objref[a]));
    if (platform::InRange(b, 0, engine::MaxBodyIndex))
        Module1::ComputeOrbitalElements(b, Module1::FindObjectByName(t.objref[b]));
    // Both indices must be in range before the arrays are read, and both bodies' elements were
    // renewed just above. The result is A minus B, with its sign and not reduced to one turn: 10
    // and 350 give -340. If no text can be made, the old one stays.
    if (platform::InRange(a, 0, engine::MaxBodyIndex) && platform::InRange(b, 0, engine::MaxBodyIndex)) {
        if (const auto text = GeneralText(t.ElemTrueLongitude[a] - t.ElemTrueLongitude[b]))
            Text1->setText(QString::fromStdString(*text));
    }
}

}  // namespace instruments
