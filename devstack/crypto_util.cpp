/*
 * Wraps OpenSSL for hashing, HMAC, randomness and constant-time comparison, and implements
 * unpadded base64url by hand. The encoder and decoder share one alphabet: decodeChar is the
 * inverse of kAlphabet, so text made by base64UrlEncode decodes back to the same bytes.
 * randomToken and randomDigits both draw from randomBytes, which throws when OpenSSL cannot supply
 * bytes.
 */
#include "crypto_util.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <stdexcept>

namespace devstack {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Maps a character to its 6-bit value by range; anything else, '=' padding included, gives -1 so
// the decoder rejects it.
int decodeChar(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}
}  // namespace

std::string base64UrlEncode(std::string_view bytes) {
    std::string out;
    // Unpadded output is ceil(4n/3) characters: 5 bytes make one group of 4 plus 3 for the 2 left
    // over, and (5*4+2)/3 = 7.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    // Packs each whole 3-byte group into 24 bits and emits four 6-bit indices, high bits first.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte (8 bits) needs two characters and two bytes (16 bits) need three; the
    // missing low bits are zero and no '=' is added.
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

bool base64UrlDecode(std::string_view text, std::string& bytes) {
    // A lone trailing character carries only 6 bits, too few for a byte, so such lengths never
    // come from the encoder.
    if (text.size() % 4 == 1) return false;
    bytes.clear();
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        const int value = decodeChar(c);
        if (value < 0) return false;
        // Only the low bits of buffer matter; older bits shifted past the top fall away under
        // unsigned wraparound, and the mask keeps one byte.
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        // Whenever 8 bits are pending, the top 8 of them form the next byte; fewer than 8 left at
        // the end are dropped. On a false return, bytes may already hold part of the output.
        if (bits >= 8) {
            bits -= 8;
            bytes += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    return true;
}

std::string hmacSha256(std::string_view key, std::string_view message) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // With SHA-256 the digest is 32 bytes, written into a buffer sized for the largest digest; the
    // result is raw bytes, not hex.
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(),
              &length)) {
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest.data()), length);
}

std::string sha256(std::string_view bytes) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

std::string toHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // Each byte becomes two lowercase digits, high nibble first: 0xAB gives "ab".
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

std::string randomBytes(std::size_t count) {
    std::string out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(count)) != 1) {
        throw std::runtime_error("no random bytes available");
    }
    return out;
}

// The length follows the encoder: 32 random bytes give (32*4+2)/3 = 43 characters.
std::string randomToken(std::size_t bytes) {
    return base64UrlEncode(randomBytes(bytes));
}

std::string randomDigits(std::size_t count) {
    std::string out;
    while (out.size() < count) {
        // Reject the top of the byte range so every digit is equally likely.
        for (unsigned char c : randomBytes(count)) {
            // Bytes 0..249 hit each remainder 25 times: 137 yields '7', while 253 is skipped and
            // the outer loop draws another batch until count digits exist.
            if (c < 250 && out.size() < count) out += static_cast<char>('0' + c % 10);
        }
    }
    return out;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // Unequal lengths return false at once, so only the contents, not the length, are compared in
    // constant time.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace devstack
