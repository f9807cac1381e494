// Codes of the concepts of one file: a concept keeps its own code unless
// another concept of the file already holds it, then it gets "_2", "_3"...
#pragma once

#include <map>
#include <string>

namespace baltu::exchange {

class ConceptCodes {
 public:
  struct Taken {
    std::string code;
    bool isNew = false;  // false: the same concept was given this code before
  };
  // `identity` tells concepts apart: equal identities share a code.
  Taken take(const std::string& code, const std::string& identity);

 private:
  std::map<std::string, std::string> identities_;  // code -> identity
};

}  // namespace baltu::exchange
