#include "strict_bc3.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

namespace baltu::test {
namespace {

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

bool validCode(std::string_view code) {
  if (code.empty() || code.size() > 20) return false;
  for (char c : code) {
    const auto u = static_cast<unsigned char>(c);
    const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == 0xD1 ||
                    u == 0xF1 || c == '.' || c == '$' || c == '#' || c == '%' || c == '&' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// A plain decimal number with at most `decimals` places.
std::optional<double> number(std::string_view text, int decimals) {
  if (text.empty()) return std::nullopt;
  std::size_t i = text[0] == '-' ? 1 : 0;
  std::size_t digits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++digits;
  if (i < text.size()) {
    if (text[i] != '.') return std::nullopt;
    std::size_t places = 0;
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) ++places;
    if (i != text.size() || places == 0 || static_cast<int>(places) > decimals) return std::nullopt;
  }
  if (digits == 0) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

std::int64_t roundCents(double x) { return static_cast<std::int64_t>(std::nearbyint(x * 100.0)); }

}  // namespace

StrictBc3 readStrictBc3(std::string_view bytes) {
  StrictBc3 file;
  auto fault = [&](std::string text) { file.faults.push_back(std::move(text)); };
  if (bytes.empty() || bytes.back() != '\x1A') {
    fault("no termina con 0x1A");
    return file;
  }
  bytes.remove_suffix(1);
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\r' && c != '\n') fault("carácter de control " + std::to_string(u));
  }
  if (!bytes.starts_with("~")) fault("no empieza con un registro");
  int quantityDecimals = -1;
  int priceDecimals = -1;
  int factorDecimals = -1;
  std::map<std::pair<std::string, std::size_t>, double> measured;  // (parent\child, position)
  std::set<std::string> texts;
  std::set<std::string> decomposed;
  std::vector<std::vector<std::string>> pendingD;
  std::vector<std::vector<std::string>> pendingM;
  bool first = true;
  for (const std::string& raw : split(bytes.substr(1), '~')) {
    if (!raw.ends_with("|\r\n")) {
      fault("registro sin \"|\" y CR LF al final: " + raw.substr(0, 40));
      continue;
    }
    const std::string body = raw.substr(0, raw.size() - 2);
    if (body.find('\n') != std::string::npos || body.find('\r') != std::string::npos)
      fault("salto de línea dentro de un registro: " + body.substr(0, 40));
    std::vector<std::string> fields = split(body, '|');
    fields.pop_back();  // after the last "|"
    const std::string kind = fields[0];
    if (first && kind != "V") fault("el primer registro no es ~V");
    first = false;
    if (kind == "V") {
      if (fields.size() < 8 || split(fields[2], '\\')[0] != "FIEBDC-3/2016" || fields[5] != "ANSI")
        fault("~V incorrecto");
      else
        file.kind = std::atoi(fields[7].c_str());
    } else if (kind == "K") {
      if (fields.size() < 4) {
        fault("~K sin decimales de 2016");
        continue;
      }
      const std::vector<std::string> d = split(fields[3], '\\');
      const std::vector<std::string> p = split(fields[2], '\\');
      if (d.size() < 14 || p.size() < 5) {
        fault("~K incompleto");
        continue;
      }
      quantityDecimals = std::atoi(d[0].c_str());
      priceDecimals = std::atoi(d[1].c_str());
      factorDecimals = std::atoi(d[2].c_str());
      if (std::atoi(d[6].c_str()) != 2) fault("importes con otros decimales que 2");
      file.ivaPercent = number(p[4], 4).value_or(-1);
    } else if (kind == "C") {
      if (fields.size() < 7) {
        fault("~C con menos campos: " + body);
        continue;
      }
      const std::string& code = fields[1];
      if (!validCode(code)) fault("código no válido: " + code);
      StrictConcept c;
      c.unit = fields[2];
      c.summary = fields[3];
      const std::optional<double> price = number(fields[4], priceDecimals);
      if (!price) fault("precio no válido de " + code + ": " + fields[4]);
      c.price = roundCents(price.value_or(0));
      c.type = std::atoi(fields[6].c_str());
      if (c.type < 0 || c.type > 3 || fields[6].size() != 1) fault("tipo no válido de " + code);
      if (code.ends_with("##")) {
        if (!file.root.empty()) fault("más de una raíz");
        file.root = code;
      }
      if (!file.concepts.emplace(code, c).second) fault("concepto repetido: " + code);
      file.order.push_back(code);
    } else if (kind == "T") {
      if (fields.size() != 3) fault("~T con otros campos que 2: " + body.substr(0, 40));
      if (fields.size() > 1) texts.insert(fields[1]);
    } else if (kind == "D") {
      pendingD.push_back(fields);
    } else if (kind == "M") {
      pendingM.push_back(fields);
    } else {
      fault("registro desconocido ~" + kind);
    }
  }
  for (const std::string& code : texts)
    if (!file.concepts.contains(code)) fault("~T de un concepto sin ~C: " + code);
  if (file.root.empty() || file.order.empty() || file.order.front() != file.root) fault("la raíz no es el primer ~C");

  for (const std::vector<std::string>& d : pendingD) {
    if (d.size() != 3) {
      fault("~D con otros campos que 2");
      continue;
    }
    const auto parent = file.concepts.find(d[1]);
    if (parent == file.concepts.end()) {
      fault("~D de un concepto sin ~C: " + d[1]);
      continue;
    }
    if (!decomposed.insert(d[1]).second) fault("dos ~D de " + d[1]);
    std::vector<std::string> parts = split(d[2], '\\');
    if (parts.size() % 3 != 1 || !parts.back().empty()) {
      fault("descomposición mal formada de " + d[1]);
      continue;
    }
    for (std::size_t i = 0; i + 2 < parts.size(); i += 3) {
      const std::optional<double> factor = number(parts[i + 1], factorDecimals);
      const std::optional<double> quantity = number(parts[i + 2], quantityDecimals);
      if (!file.concepts.contains(parts[i])) fault("hijo sin ~C: " + parts[i] + " en " + d[1]);
      if (!factor || !quantity) fault("número no válido en " + d[1] + ": " + parts[i + 1] + " " + parts[i + 2]);
      parent->second.children.push_back(StrictChild{parts[i], factor.value_or(0), quantity.value_or(0)});
    }
  }
  for (const std::vector<std::string>& m : pendingM) {
    ++file.measurements;
    const std::vector<std::string> link = split(m.size() > 1 ? m[1] : "", '\\');
    const std::vector<std::string> position = split(m.size() > 2 ? m[2] : "", '\\');
    const std::optional<double> total = number(m.size() > 3 ? m[3] : "", quantityDecimals);
    if (link.size() != 2 || position.size() < 2 || !total) {
      fault("~M mal formado");
      continue;
    }
    const auto parent = file.concepts.find(link[0]);
    const std::size_t at = static_cast<std::size_t>(std::atoi(position[1].c_str()));
    if (parent == file.concepts.end() || at == 0 || at > parent->second.children.size() ||
        parent->second.children[at - 1].code != link[1]) {
      fault("~M sin su línea: " + m[1] + " " + m[2]);
      continue;
    }
    if (!measured.emplace(std::pair{m[1], at}, *total).second) fault("~M repetido: " + m[1]);
    if (*total != parent->second.children[at - 1].quantity) fault("~M con otro total que ~D: " + m[1]);
  }

  // Prices again, by the rules: line = price x factor x quantity; a "%" line a
  // fraction of the earlier lines its prefix picks; hundredths half to even.
  std::map<std::string, std::int64_t> done;
  std::set<std::string> walking;
  std::function<std::optional<std::int64_t>(const std::string&)> price = [&](const std::string& code) {
    if (auto it = done.find(code); it != done.end()) return std::optional(it->second);
    const auto found = file.concepts.find(code);
    if (found == file.concepts.end()) return std::optional<std::int64_t>();
    const StrictConcept& c = found->second;
    if (c.children.empty()) return std::optional(c.price);
    if (!walking.insert(code).second) {
      fault("descomposición circular en " + code);
      return std::optional<std::int64_t>();
    }
    std::vector<std::int64_t> amounts;
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < c.children.size(); ++i) {
      const StrictChild& child = c.children[i];
      std::int64_t amount = 0;
      const std::size_t percent = child.code.find('%');
      if (percent != std::string::npos) {
        const std::string prefix = child.code.substr(0, percent);
        std::int64_t base = 0;
        for (std::size_t j = 0; j < i; ++j)
          if (c.children[j].code.starts_with(prefix)) base += amounts[j];
        amount = roundCents(static_cast<double>(base) / 100.0 * child.factor * child.quantity);
      } else {
        const std::optional<std::int64_t> p = price(child.code);
        if (!p) return std::optional<std::int64_t>();
        amount = roundCents(static_cast<double>(*p) / 100.0 * child.factor * child.quantity);
      }
      amounts.push_back(amount);
      sum += amount;
    }
    walking.erase(code);
    done[code] = sum;
    return std::optional(sum);
  };
  for (const std::string& code : file.order) {
    const std::optional<std::int64_t> p = price(code);
    if (p && *p != file.concepts[code].price)
      fault("precio recalculado de " + code + ": " + std::to_string(*p) + " en lugar de " +
            std::to_string(file.concepts[code].price));
  }
  return file;
}

}  // namespace baltu::test
