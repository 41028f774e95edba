/*
 * Checks the conversion of pictures to JPEG and the size check made on a picture's header. Small
 * PNG files are written to a temporary folder, read back as bytes and passed to EncodeAsJpeg,
 * whose output is decoded again with SDL_image or given to CheckPicture. CheckPicture answers with
 * a reason for refusal, or an empty string when it accepts.
 */
#include "platform/jpeg.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/log.h"
#include "platform/render.h"
#include "unit/platform/render_test_pictures.h"

using namespace render_test;

namespace {

std::vector<std::uint8_t> FileBytes(const fs::path& file) {
  // Binary mode keeps every byte as it is. A file that cannot be opened gives an empty vector.
  std::ifstream in(file, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(EncodeAsJpeg, TurnsAPngIntoAJpegOfTheSameSizeAndColours) {
  TempAssetRoot dir;
  // Left half red, right half blue: a JPEG keeps such large areas close.
  const fs::path png =
      dir.WritePng("in.png", 64, 32, [](int x, int) { return x < 32 ? kRed : kBlue; });
  auto jpeg = pf::EncodeAsJpeg(FileBytes(png));
  ASSERT_TRUE(jpeg);
  ASSERT_GE(jpeg->size(), 3u);
  EXPECT_EQ((*jpeg)[0], 0xFF);
  EXPECT_EQ((*jpeg)[1], 0xD8);  // the JPEG start-of-image marker

  const fs::path out = dir.dir() / "out.jpg";
  std::ofstream(out, std::ios::binary)
      .write(reinterpret_cast<const char*>(jpeg->data()),
             static_cast<std::streamsize>(jpeg->size()));
  SDL_Surface* back = IMG_Load(out.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 64);
  EXPECT_EQ(back->h, 32);
  // Rows are pitch bytes apart, which can be more than width times pixel size. The copy takes just
  // one pixel's bytes, so value starts at zero for formats with fewer than four, and memcpy avoids
  // a misaligned read.
  auto pixel = [&](int x, int y) {
    Uint8 r, g, b;
    const auto* row = static_cast<const Uint8*>(back->pixels) + y * back->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * back->format->BytesPerPixel, back->format->BytesPerPixel);
    SDL_GetRGB(value, back->format, &r, &g, &b);
    return pf::Rgba8{r, g, b, 255};
  };
  // JPEG loses detail, so the colours are compared with wide margins and sampled at x = 8 and x =
  // 56, both 24 pixels from the edge at x = 32, where blurring is strongest.
  EXPECT_GT(pixel(8, 16).r, 200);
  EXPECT_LT(pixel(8, 16).b, 60);
  EXPECT_GT(pixel(56, 16).b, 200);
  EXPECT_LT(pixel(56, 16).r, 60);
  SDL_FreeSurface(back);
}

TEST(EncodeAsJpeg, RefusesBytesThatAreNoPicture) {
  pf::LogCapture log;
  // Stands for an error page received in place of a picture.
  const std::string html = "<html><body>not found</body></html>";
  const std::vector<std::uint8_t> bytes(html.begin(), html.end());
  EXPECT_FALSE(pf::EncodeAsJpeg(bytes));
  EXPECT_FALSE(pf::EncodeAsJpeg({}));
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "cannot read the picture"));
}

TEST(CheckPicture, ReadsTheSizeFromPngAndJpegHeadersAndRefusesWhatItCannotBound) {
  TempAssetRoot dir;
  const std::vector<std::uint8_t> png =
      FileBytes(dir.WritePng("in.png", 40, 24, [](int, int) { return kRed; }));
  // Made from the same PNG, so both formats must report 40 x 24. A failed conversion becomes an
  // empty vector and stops the test at the check below.
  const std::vector<std::uint8_t> jpeg =
      pf::EncodeAsJpeg(png).value_or(std::vector<std::uint8_t>{});
  ASSERT_FALSE(jpeg.empty());
  const pf::PictureLimits roomy;
  // Each of these two limits can fail in one way only: narrow allows 1,048,576 bytes but just 32
  // pixels a side, while small allows 4096 pixels a side but just 100 bytes.
  const pf::PictureLimits narrow{1u << 20, 32, 32};
  const pf::PictureLimits small{100, 4096, 4096};
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0};
  // A PNG has an 8-byte signature, 4 bytes of length, 4 of chunk type and 4 of width before the
  // height, so 20 bytes end just before the height.
  const std::vector<std::uint8_t> cutPng(png.begin(), png.begin() + 20);
  struct Case {
    const char* what;
    // Cases refer to the vectors and limits above instead of copying them, so those must outlive
    // the table.
    const std::vector<std::uint8_t>& bytes;
    const pf::PictureLimits& limits;
    std::string refusal;  // empty: accepted
  };
  const Case cases[] = {
      {"a PNG within limits", png, roomy, ""},
      {"a JPEG within limits", jpeg, roomy, ""},
      {"a PNG too wide", png, narrow, "40 x 24 pixels, more than 32 x 32"},
      {"a JPEG too wide", jpeg, narrow, "40 x 24 pixels, more than 32 x 32"},
      {"too many bytes", png, small, "more than 100"},
      {"a GIF", gif, roomy, "not a PNG or JPEG"},
      {"a cut PNG header", cutPng, roomy, "header is broken"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string refusal = pf::CheckPicture(c.bytes, c.limits);
    if (c.refusal.empty()) {
      EXPECT_EQ(refusal, "");
    } else {
      EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
  }
  // Asks for the size directly, since an accepted picture gives only an empty string and would not
  // reveal a wrong width or height.
  const auto jpegSize = pf::ReadPictureSize(jpeg);
  ASSERT_TRUE(jpegSize);
  EXPECT_EQ(jpegSize->width, 40);
  EXPECT_EQ(jpegSize->height, 24);
}
