/*
 * Gives the overlay tests a form of known size with its hooks in place, and a short way to the
 * captions' reference width.
 */
#pragma once
// The main window with the overlays installed, as the program wires them.
#include <QScrollBar>

#include "mainwindow/form_fixture.h"
#include "overlays/captions.h"
#include "overlays/install.h"
#include "overlays/overlays_state.h"

class OverlaysTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        testsupport::ChangeHooks(*form, [this](ui::MainFormHooks& h) { overlays::InstallOverlays(*form, h); });
        form->resize(800, 600);
        SetArea(780, 560);
    }
    void TearDown() override {
        // The base goes first, so whatever it writes to the shared state is wiped by the reset.
        FormTest::TearDown();
        Module1::ResetAllState();
    }
    double W() const { return overlays::CaptionReferenceWidth(); }
};
