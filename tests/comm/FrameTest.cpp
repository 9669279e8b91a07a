/*
 * Checks how a message becomes bytes on the wire, from the checksums through the frame header to a
 * package that is written and read back, and how the key for the check byte is loaded. The
 * expected bytes are spelled out, so a change to the layout or to the check byte fails here. The
 * last test covers the settings that supply the key's modulus and multiplier.
 */
#include "Classes/comm/transport/Frame.h"

#include <gtest/gtest.h>

#include "Classes/comm/NetSettings.h"
#include "Classes/comm/transport/Crc.h"
#include "Classes/comm/transport/SPackage.h"
#include "tests/support/Hex.h"
#include "tests/support/Stage.h"

namespace velmora {
namespace {

using test::hex;

TEST(Frame, ChecksumsGiveTheStandardCheckValues) {
  EXPECT_EQ(Utils::CRC16::calc("123456789"), 0x31C3);
  // Bytes above 0x7F show that characters are taken as unsigned; sign extension would change the
  // sum.
  EXPECT_EQ(Utils::CRC16::calc("\xff\x80", 2), 0x9277);
  EXPECT_EQ(Utils::CRC32::calc("123456789"), 0xCBF43926);
}

// The six bytes are the message id in two, the check byte, a zero and the body length in two; the
// 31 in the second case is already the body's first character. For that check byte, 12739 % 251 =
// 189, 189 × 37 = 6993, and 6993 % 255 = 108, or 6c. A length of 300 is 01 2c.
TEST(Frame, HeaderIsBigEndianWithTheCheckByte) {
  const CheckKey key{251, 37};
  EXPECT_EQ(hex(*encodeFrame(eMessageUtils_Ping_CS, "", key)), "01 02 00 00 00 00");
  // 0x31C3 % 251 * 37 % 255 = 108
  EXPECT_EQ(hex(encodeFrame(eMessageRole_Login_C, "123456789", key)->substr(0, 7)), "10 01 6c 00 00 09 31");
  EXPECT_EQ(hex(encodeFrame(eMessageRole_Login_C, std::string(300, 0), key)->substr(4, 2)), "01 2c");
}

TEST(Frame, APackageTakesTheLargestBodyAndRefusesOneByteMore) {
  test::Stage stage;
  const std::string body(65536, 'x');
  SPackage* package = SPackage::create();
  package->setMsgId(eMessageRole_Chat_CS);

  // The length field has two bytes, so 65535 is the largest body. A refused write leaves the
  // package empty, and the same package takes the smaller body afterwards.
  EXPECT_FALSE(package->writeBody(body.data(), 65536));
  EXPECT_EQ(package->getDataSize(), 0u);
  EXPECT_TRUE(stage.log().contains("do not fit a frame"));

  ASSERT_TRUE(package->writeBody(body.data(), 65535));
  const SPackage* received = SPackage::create(package->getData(), package->getDataSize());
  EXPECT_EQ(received->getHead()->getMsgId(), eMessageRole_Chat_CS);
  // On a received package `getSeq` returns the header's check byte, which must equal the one
  // computed from the body.
  EXPECT_EQ(received->getHead()->getSeq(), SPackage::checkSum(body.data(), 65535));
  EXPECT_EQ(received->getBody().size(), 65535u);
}

TEST(NetSettings, ComeFromTheAssetTreeAndMustBeComplete) {
  test::Stage stage;
  // Drops any settings put in by a test, so that `current` reads those of the assets.
  NetSettings::replace(std::nullopt);
  EXPECT_TRUE(NetSettings::current().adminUrls[1].ends_with("/admin.php"));
  EXPECT_GT(NetSettings::current().checkKey.multiplier, 0u);

  const std::string start = R"({"adminUrls": ["a", "b"], "tagUrl": "t", "tagCredential": "c", "checkMultiplier": 3)";
  EXPECT_TRUE(NetSettings::parse(start + R"(, "checkModulus": 7})"));
  // The endings leave the modulus out, make it zero, give it as a string, or cut the JSON short. A
  // zero must be refused because the check byte is a remainder by this number.
  for (const char* end : {"}", R"(, "checkModulus": 0})", R"(, "checkModulus": "7"})", ""}) {
    EXPECT_FALSE(NetSettings::parse(start + end)) << end;
  }
}

}  // namespace
}  // namespace velmora
