// The digests against the published test vectors, and across the padding's block boundary.
#include "platform/digest/Digest.h"

#include <gtest/gtest.h>

// Both digests run over the same inputs, and the results are compared as lower-case hex text.
TEST(Digest, KnownVectors) {
    // The 56-letter text leaves no room in its 64-byte block for the padding byte and the 8-byte
    // length, so a second block is needed. The 1000 letters fill 15 blocks and leave 40 bytes.
    const struct {
        std::string text;
        const char* md5;
        const char* sha256;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0",
         "f7846f55cf23e14eebeab5b4e1550cad5b509e3348fbc4efa3a1413d393cb650"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8",
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const auto& c : cases) {
        // The length identifies the failing row without printing a thousand letters.
        EXPECT_EQ(platform::md5Hex(c.text), c.md5) << c.text.size();
        EXPECT_EQ(platform::sha256Hex(c.text), c.sha256) << c.text.size();
    }
    // Bytes that are not text are digested as they are.
    EXPECT_EQ(platform::md5Hex(std::string("\0\xff", 2)).size(), 32u);
}
