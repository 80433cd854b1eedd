#pragma once
// Sizes in twips (1/1440 inch), the unit the window layouts and the settings store keep,
// converted at 96 dots per inch: 15 twips make one pixel.
namespace tr716 {

constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }
constexpr int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

}  // namespace tr716
