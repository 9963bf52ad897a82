#pragma once
// The one exception type the game raises for set-up failures and failed file access.
// The application-wide handler catches std::exception and shows what() in an error box.
#include <stdexcept>
#include <string>

namespace plat {

class EGameError : public std::runtime_error {
 public:
  explicit EGameError(const std::string& message) : std::runtime_error(message) {}
  explicit EGameError(const char* message) : std::runtime_error(message) {}
};

}  // namespace plat

// Game and media code name it without the namespace, as the original did.
using plat::EGameError;
