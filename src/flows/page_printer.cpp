#include "flows/page_printer.h"

#include "listing/grid_lines.h"

namespace kelvarin::flows {

namespace {

constexpr double kLeftShift = 1500;
constexpr double kTopShift = 500;
constexpr double kBottomReserve = 1200;

// A printer addressed the classic way: a scale origin that can be moved and a
// current position that each printed line advances. The position is held on
// the page; moving the origin changes only how it reads, not where the next
// line lands.
class PagePen {
  public:
    explicit PagePen(PrintDocument& document)
        : document_(document),
          // Measured once: a listing may run to hundreds of pages.
          titleHeight_(document.lineHeight(kTitleFont)),
          rowHeight_(document.lineHeight(kRowFont)) {}

    bool newPage() {
        if (!document_.newPage()) return false;
        pageX_ = pageY_ = 0;
        return true;
    }
    double scaleHeight() const { return document_.printableHeight(); }
    void setScaleLeft(double twips) { scaleLeft_ = twips; }
    void setScaleTop(double twips) { scaleTop_ = twips; }
    double currentY() const { return pageY_ + scaleTop_; }
    void setCurrentX(double twips) { pageX_ = twips - scaleLeft_; }
    void setCurrentY(double twips) { pageY_ = twips - scaleTop_; }
    void setFont(const PrintFont& font) {
        font_ = &font;
        height_ = &font == &kTitleFont ? titleHeight_ : rowHeight_;
    }

    // Prints `text` as one line, then moves to the start of the next (x 0 of
    // the scale). Empty text prints an empty line.
    void printLine(std::string_view text) {
        if (!text.empty()) document_.drawText(pageX_, pageY_, *font_, text);
        setCurrentX(0);
        pageY_ += height_;
    }

  private:
    PrintDocument& document_;
    double titleHeight_;
    double rowHeight_;
    // The header's first, empty line is printed before any font is chosen;
    // the position it advances is set anew right after, so its font is moot.
    const PrintFont* font_ = &kTitleFont;
    double height_ = titleHeight_;
    double scaleLeft_ = 0;
    double scaleTop_ = 0;
    double pageX_ = 0;
    double pageY_ = 0;
};

bool PrintHeader(PagePen& pen, const PageHeader& header, bool startPage) {
    if (startPage && !pen.newPage()) return false;
    pen.setScaleLeft(0);
    pen.setScaleTop(0);
    pen.printLine({});
    // Move the origin in and down; the position stays where it was set.
    pen.setCurrentX(kLeftShift);
    pen.setScaleLeft(-kLeftShift);
    pen.setCurrentY(kTopShift);
    pen.setScaleTop(-kTopShift);
    pen.setFont(kTitleFont);
    pen.printLine(header.title);
    pen.printLine(" ");
    pen.setFont(kRowFont);
    pen.printLine(header.path);
    // The summary is followed by CR LF, which leaves an empty line.
    pen.printLine(header.summary);
    pen.printLine({});
    return true;
}

}  // namespace

Status PrintGridPages(const Grid& grid, const PageHeader& header, PrintDocument& document) {
    if (!document.begin()) return Status::Failure(document.failure());
    PagePen pen(document);
    PrintHeader(pen, header, false);
    for (int r = 0; r < grid.rows(); ++r) {
        if (pen.currentY() > pen.scaleHeight() - kBottomReserve) {
            if (!PrintHeader(pen, header, true)) {
                document.end();
                return Status::Failure(document.failure());
            }
        } else {
            pen.setCurrentX(0);
        }
        pen.printLine(GridLine(grid, r));
    }
    if (!document.end()) return Status::Failure(document.failure());
    return Status::Ok();
}

}  // namespace kelvarin::flows
