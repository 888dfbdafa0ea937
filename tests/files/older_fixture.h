/*
 * Turns lists of positional items into files, opens them, and describes the windows' share of the
 * result as text a test can compare. A test edits SmallFile(), OpenItems() writes the items out
 * and opens the file, and Windows() then reads the situation that the open left in host. So an
 * open must have been applied before Windows() or Has() is called. Both follow the last applied
 * situation, so a second open in one test changes what they report.
 */
#pragma once
// The older situation formats' tests: the windows' part of the situation an
// open applied, described line by line, and a small positional file to edit.
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "files/positional.h"
#include "files/positional_sample.h"
#include "files_fixture.h"

class OlderTest : public FilesTest {
protected:
    static std::string Q(const std::string& v) { return sample::Q(v); }
    static std::string Pad(const std::string& v, std::size_t n) { return sample::Pad(v, n); }
    static std::string PadL(const std::string& v, std::size_t n) { return sample::PadL(v, n); }
    static std::vector<std::string> SmallFile() { return sample::SmallFile(); }
    static std::string Text(const std::vector<std::string>& items) { return sample::Text(items); }

    // With the default name a second call in the same test writes to the same path, which suits a
    // test that edits the items and opens again.
    Module1::OpenResult OpenItems(const std::vector<std::string>& items, const std::string& name = "old.orvl") {
        WriteAll(Path(name), Text(items));
        return Module1::OpenSituation(Path(name));
    }

    // An empty optional prints as "-", which keeps a value the file did not give apart from a real
    // 0. Numbers take the stream's default six significant digits.
    template <class T>
    static std::string O(const std::optional<T>& v) {
        if (!v) return "-";
        std::ostringstream s;
        s << *v;
        return s.str();
    }
    static std::string Place(const files::WindowPlace& p) {
        return O(p.WindowState) + " " + O(p.Top) + " " + O(p.Left) + " " + O(p.Width) + " " + O(p.Height);
    }

    // The windows' part of the situation the last open applied, one line a
    // window: dash-board windows, captions, main window, default thrust box,
    // tilt bars, default orbit box, reference boxes.
    std::vector<std::string> Windows() const {
        const files::Situation& s = host.Applied();
        std::vector<std::string> out;
        for (int w = 0; w < files::DashWindowCount; ++w) {
            const auto& d = s.dash[static_cast<std::size_t>(w)];
            // A window with neither a place nor the Shown flag gives no line. One coordinate is
            // enough for a line, as in "dash 3 - 500", where the top is missing.
            if (d.Shown || d.Top || d.Left)
                out.push_back(std::string(d.Shown ? "dash " : "place dash ") + std::to_string(w) + " " + O(d.Top) +
                              " " + O(d.Left));
        }
        if (s.format == files::SituationFormat::Positional) {
            for (int k = 1; k <= files::CaptionCount; ++k) {
                const auto& c = s.scaledCaptions[static_cast<std::size_t>(k - 1)];
                std::ostringstream l;
                l << "caption " << k << " [" << c.Text << "] " << (c.FontName ? *c.FontName : "-");
                // The four flags print as digits without blanks, so "ynyn" in item 32 reads "1010"
                // here.
                if (c.Attributes) {
                    const auto& a = *c.Attributes;
                    l << " " << a.Bold << a.Italic << a.Strikethru << a.Underline << " " << a.FontFrac << " "
                      << O(a.ForeColor);
                } else {
                    l << " -";
                }
                // The order is top, height, width, left, the column order of item 33, and not the
                // order Place() uses.
                if (c.Place) {
                    const auto& p = *c.Place;
                    l << " " << p.TopFrac << "/" << p.HeightFrac << "/" << p.WidthFrac << "/" << p.LeftFrac;
                } else {
                    l << " -";
                }
                out.push_back(l.str());
            }
        }
        if (s.main.BackColor) out.push_back("backcolor " + O(s.main.BackColor));
        if (s.held.settings || s.format == files::SituationFormat::KeyValue) out.push_back("main " + Place(s.main.place));
        if (s.captionText) out.push_back("caption text 1 " + *s.captionText);
        const auto& th = s.thrustBox;
        if (s.held.settings || s.format == files::SituationFormat::KeyValue) {
            out.push_back(std::string("thrust flag ") + (th.Loaded ? "1" : "0"));
            if (th.Loaded) {
                out.push_back("thrust place " + Place(th.place));
                // One test covers two texts: ReferenceName must be set whenever ObjectName is, and
                // Altitude whenever Azimuth is.
                if (th.ObjectName) out.push_back("thrust names [" + *th.ObjectName + "] [" + *th.ReferenceName + "]");
                if (th.Azimuth) out.push_back("thrust texts [" + *th.Azimuth + "] [" + *th.Altitude + "]");
            }
        }
        // A closed orbit box still gets a line, so a test can tell closed from not described.
        if (s.format == files::SituationFormat::Positional) {
            out.push_back("tilt " + O(s.main.HScroll1) + " " + O(s.main.VScroll1));
            out.push_back(s.orbitBox.Loaded ? "orbit " + O(s.orbitBox.rbo1a) + " " + O(s.orbitBox.Left) + " " +
                                                  O(s.orbitBox.Top)
                                            : "orbit closed");
        }
        for (int which = 1; which <= 2; ++which) {
            const auto& r = s.referenceBoxes[static_cast<std::size_t>(which - 1)];
            if (!r.Loaded) continue;
            out.push_back("refbox " + std::to_string(which) + " " + O(r.Left) + " " + O(r.Top) + " " + O(r.First) +
                          " " + O(r.Second) + " " + O(r.a) + " " + O(r.b));
        }
        return out;
    }
    // The whole line must match; a test for a beginning or a part walks Windows() itself.
    bool Has(const std::string& line) const {
        for (const auto& l : Windows())
            if (l == line) return true;
        return false;
    }

    FakeProgram& older = host;
};
