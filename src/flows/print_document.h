#pragma once

#include <string>
#include <string_view>

namespace kelvarin::flows {

// A printer font by the family name the printed layout was made for.
struct PrintFont {
    std::string_view family;
    int points = 0;
    bool bold = false;
};

// One printed document, as a front-end's printer offers it: positions in
// twips from the printable area's top-left corner. The page layout itself is
// worked out in the core (PrintGridPages); a front-end only puts text on pages.
class PrintDocument {
  public:
    virtual ~PrintDocument() = default;

    // Starts the document; false when the printer or file cannot be opened.
    virtual bool begin() = 0;
    // Starts a new page; false when that failed.
    virtual bool newPage() = 0;
    // Ends the document, which sends it; false when that failed.
    virtual bool end() = 0;
    // Why the last step failed, naming the printer or file, for a warning.
    virtual std::string failure() = 0;

    // Printable height of a page, in twips.
    virtual double printableHeight() const = 0;
    // The distance from one line to the next in `font`, in twips.
    virtual double lineHeight(const PrintFont& font) = 0;
    // Prints `text` (system character set) with its top-left corner at the
    // given position.
    virtual void drawText(double left, double top, const PrintFont& font, std::string_view text) = 0;
};

}  // namespace kelvarin::flows
