/*
 * Saves the drawing area as numbered bitmaps named after the current situation, singly or as a
 * timed series. ScreenPrint derives a stem from the situation's file name, picks a number above
 * both its own counter and the files on disk, and writes the picture. ScreenShotService decides on
 * each call whether a shot is due, has ScreenPrint take it, and keeps the count and next time in
 * Module1::ScreenShots. That state is shared with the Screen Shots window, which starts the
 * series.
 */
#include "autopilot/screenprint.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>

#include "autopilot/frmScreenShots.h"
#include "autopilot/screenshots_state.h"
#include "engine/module1.h"
#include "files/filestate.h"
#include "mainwindow/Form1.h"
#include "platform/core/textfile.h"

namespace autopilot {

namespace {

constexpr std::size_t kExtensionLength = 5;  // ".orvl"

// The number in a bitmap name of stem's situation ("earth0012.bmp" for the
// file part "earth" gives 12); nothing for any other name. Absurdly long
// numbers count as the largest number, so they are never overwritten either.
std::optional<int64_t> NumberInName(const std::string& name, const std::string& filePart) {
    static const std::string bmp = ".bmp";
    // At least one character must stand between stem and extension, so "earth.bmp" has no number.
    if (name.size() <= filePart.size() + bmp.size()) return std::nullopt;
    if (name.compare(0, filePart.size(), filePart) != 0) return std::nullopt;
    if (name.compare(name.size() - bmp.size(), bmp.size(), bmp) != 0) return std::nullopt;
    const std::string digits = name.substr(filePart.size(), name.size() - filePart.size() - bmp.size());
    int64_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tested before the multiplication, so that n * 10 + 9 still fits in 64 bits.
        if (n > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::numeric_limits<int64_t>::max();
        n = n * 10 + (c - '0');
    }
    return n;
}

// The drawing area as the user sees it, labels included; the picture alone
// when the area cannot be rendered.
QImage CaptureDrawingArea(Form1& form) {
    QImage image;
    if (QWidget* area = form.DrawingSurface()) image = area->grab().toImage();
    if (image.isNull()) image = form.Canvas();
    return image;
}

// Encodes the whole bitmap in memory first, so a failed conversion never touches the file at path.
bool SaveBitmap(const QImage& image, const std::string& path) {
    if (image.isNull()) return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) return false;
    return platform::WriteFileAtomic(path, std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace

// Cuts the last five characters whatever they are: "earth.orvl" gives "earth". A name of five
// characters or fewer leaves no stem and gives nothing.
std::optional<std::string> ScreenShotStem(const std::string& isitname) {
    // Characters, not bytes, so a name never ends inside a character.
    std::size_t end = isitname.size();
    // Each round removes one UTF-8 character: it steps back one byte, then on over continuation
    // bytes (10xxxxxx) to the lead byte.
    for (std::size_t k = 0; k < kExtensionLength; ++k) {
        if (end == 0) return std::nullopt;
        --end;
        while (end > 0 && (static_cast<unsigned char>(isitname[end]) & 0xC0) == 0x80) --end;
    }
    if (end == 0) return std::nullopt;
    return isitname.substr(0, end);
}

std::string ScreenShotFileName(const std::string& stem, int32_t number) {
    char digits[16];
    // Four digits are a minimum, not a limit: 12 gives "0012" and 12345 stays whole. The buffer
    // holds any 32-bit number with its sign.
    std::snprintf(digits, sizeof digits, "%04ld", static_cast<long>(number));
    return stem + digits + ".bmp";
}

int64_t HighestScreenShotNumber(const std::string& stem) {
    const std::string path = platform::NormalizeSeparators(stem);
    const std::size_t slash = path.find_last_of('/');
    // A stem without a folder is looked up in the current directory.
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string filePart = slash == std::string::npos ? path : path.substr(slash + 1);
    int64_t highest = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened counts as having no bitmaps. An error later in the scan keeps
    // the highest number found so far.
    if (ec) return 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (const auto n = NumberInName(it->path().filename().string(), filePart)) highest = std::max(highest, *n);
    }
    return highest;
}

bool ScreenPrint(Form1& form) {
    auto& s = Module1::ScreenShots;
    const std::optional<std::string> stem = ScreenShotStem(Module1::Files.isitname);
    // Widened to 64 bits so that adding 1 to the largest counter cannot overflow before the range
    // test.
    int64_t number = int64_t{s.ScreenPrintNumber} + 1;
    // With the counter at 3 and "earth0012.bmp" on disk, the next number is 13, so earlier
    // pictures are kept.
    if (stem) number = std::max(number, HighestScreenShotNumber(*stem) + 1);
    // Past the last number nothing can be named any more.
    if (number > std::numeric_limits<int32_t>::max()) return false;
    // The number is used up even when no picture gets saved below.
    s.ScreenPrintNumber = static_cast<int32_t>(number);
    if (!stem || s.ScreenShotCount > s.ScreenShotMax) return false;
    return SaveBitmap(CaptureDrawingArea(form), ScreenShotFileName(*stem, s.ScreenPrintNumber));
}

// Takes at most one shot per call.
void ScreenShotService(Form1& form) {
    auto& s = Module1::ScreenShots;
    const double now = Module1::Clock.SecondsElapsed;
    if (!s.ScreenShotsOn || !(now > s.ScreenShotNextTime)) return;
    // Counted from now, not from the missed due time, so a large clock step causes no burst: due
    // at 60 with an interval of 60, a pass at 130 sets 190.
    const double next = now + s.ScreenShotInterval;
    // A NaN here would make the comparison above false from then on and stall the series.
    if (!std::isnan(next)) s.ScreenShotNextTime = next;
    ScreenPrint(form);
    form.ClearDrawingArea();
    // A shot counts whether or not its file could be saved, so a failing disk cannot keep the
    // series going. The limit stops the 16-bit count from wrapping.
    if (s.ScreenShotCount < std::numeric_limits<int16_t>::max()) ++s.ScreenShotCount;
    frmScreenShots::ShowCount();
    // With a maximum of 100, the hundredth shot brings the count to 100 and ends the series.
    if (s.ScreenShotCount >= s.ScreenShotMax) s.ScreenShotsOn = false;
}

}  // namespace autopilot
