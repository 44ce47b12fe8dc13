#pragma once
// A throw-away certificate authority and a server certificate for 127.0.0.1, made with OpenSSL
// when a test runs (no key is ever stored in the tree).
#include <string>

namespace eng::testutil {

// Writes ca.pem (the authority's certificate, what a client trusts), server.pem (signed by it,
// for IP 127.0.0.1 and localhost) and server.key into `folder`; false if OpenSSL failed.
bool MakeTestPki(const std::string& folder, const std::string& caName);

}  // namespace eng::testutil
