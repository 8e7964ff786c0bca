/*
 * Creates the certificate files for the local TLS listener, or reuses them when all three exist.
 * ensure makes a self-signed authority and a server certificate signed by it, then writes the
 * server key and both certificates as PEM. The authority's key stays in memory and is freed on
 * return, so nothing more can be signed with it later; if one file is missing, the whole set is
 * made anew.
 */
#include "tls_material.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>

namespace demo {

namespace {

// Makes an OpenSSL free function part of the pointer type, so keys and certificates are released
// on each path, including when check throws.
template <auto Free> struct Deleter {
  template <typename T> void operator()(T *p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509_free>>;

void check(bool ok, const char *what) {
  if (!ok)
    throw std::runtime_error(std::string("certificate setup failed: ") + what);
}

KeyPtr makeKey() {
  KeyPtr key(EVP_EC_gen("P-256"));
  check(key != nullptr, "key generation");
  return key;
}

// issuer and cert go into the context because the "hash" and "keyid" values are computed from
// them. The public key must therefore be set on cert beforehand, and the issuer must already carry
// its subject key identifier.
void addExtension(X509 *cert, X509 *issuer, int nid, const char *value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  check(ext != nullptr, "extension");
  X509_add_ext(cert, ext, -1);
  // X509_add_ext stores a copy, so this one still has to be freed here.
  X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed authority, which signs with its own key; otherwise the result
// is a server certificate signed with issuerKey.
CertPtr makeCertificate(EVP_PKEY *key, const char *commonName, X509 *issuer, EVP_PKEY *issuerKey,
                        long days) {
  CertPtr cert(X509_new());
  check(cert != nullptr, "new certificate");
  // Version numbers start at zero, so 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  unsigned char serial[16];
  RAND_bytes(serial, sizeof serial);
  // Clearing the top bit, for example 0xF3 to 0x73, keeps the serial within 16 bytes, since DER
  // would put a zero byte before a positive number with that bit set.
  serial[0] &= 0x7f;
  BIGNUM *bn = BN_bin2bn(serial, sizeof serial, nullptr);
  BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
  BN_free(bn);
  // Starting an hour in the past tolerates a client clock that is slightly behind.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), days * 24 * 3600);
  X509_set_pubkey(cert.get(), key);
  X509_NAME *name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char *>("Zentrova demo cloud"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char *>(commonName), -1, -1, 0);
  X509 *signer = issuer ? issuer : cert.get();
  X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
  if (!issuer) {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE,pathlen:0");
    addExtension(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    // The program adds this authority to the ones it trusts: it may vouch for the loopback
    // address only, and its key is thrown away once the server certificate is signed.
    addExtension(cert.get(), signer, NID_name_constraints,
                 "critical,permitted;IP:127.0.0.1/255.255.255.255,permitted;DNS:localhost");
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
  } else {
    addExtension(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(cert.get(), signer, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    addExtension(cert.get(), signer, NID_ext_key_usage, "serverAuth");
    // Clients match the address they connect to against these names, and both lie within the
    // authority's name constraints.
    addExtension(cert.get(), signer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(cert.get(), signer, NID_subject_key_identifier, "hash");
    addExtension(cert.get(), signer, NID_authority_key_identifier, "keyid:always");
  }
  // Signing comes last because the signature covers the fields and extensions set above; a later
  // change would invalidate it.
  check(X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()) > 0, "signing");
  return cert;
}

FILE *openForWrite(const std::filesystem::path &file, bool secret) {
  // The mode is given when the file is created, so a new key file is never open to other users,
  // not even briefly.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, secret ? 0600 : 0644);
  check(fd >= 0, "open file");
  FILE *f = fdopen(fd, "w");
  check(f != nullptr, "open file");
  return f;
}

void writeCert(const std::filesystem::path &file, X509 *cert) {
  FILE *f = openForWrite(file, false);
  const bool ok = PEM_write_X509(f, cert) == 1;
  std::fclose(f);
  check(ok, "write certificate");
}

void writeKey(const std::filesystem::path &file, EVP_PKEY *key) {
  FILE *f = openForWrite(file, true);
  const bool ok = PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  std::fclose(f);
  check(ok, "write key");
}

} // namespace

TlsMaterial TlsMaterial::ensure(const std::filesystem::path &dir) {
  std::filesystem::create_directories(dir);
  ::chmod(dir.c_str(), 0700);
  TlsMaterial m{dir / "ca.pem", dir / "server.pem", dir / "server-key.pem"};
  if (std::filesystem::exists(m.caCertificate) && std::filesystem::exists(m.serverCertificate) &&
      std::filesystem::exists(m.serverKey))
    return m;
  KeyPtr caKey = makeKey();
  CertPtr ca = makeCertificate(caKey.get(), "Zentrova demo cloud CA", nullptr, nullptr, 3650);
  KeyPtr serverKey = makeKey();
  CertPtr server = makeCertificate(serverKey.get(), "127.0.0.1", ca.get(), caKey.get(), 825);
  // The authority certificate is written last. If a first run stops earlier, that file is missing
  // and the next call starts over instead of using half a set.
  writeKey(m.serverKey, serverKey.get());
  writeCert(m.serverCertificate, server.get());
  writeCert(m.caCertificate, ca.get());
  return m;
}

} // namespace demo
