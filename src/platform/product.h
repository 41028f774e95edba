#pragma once
// The product the engine runs. The host names it once, before anything asks;
// the engine writes no product name of its own, so the data folder, its lock
// file, the window title and the download user agent all come from here.
#include <string>

namespace pf {

struct Product {
  std::string id = "game";       // file names: the data folder "<id>", its lock "<id>.lock"
  std::string title = "Game";    // for people: the window title, messages
  std::string userAgent = "pf";  // what downloads say they are
};

void SetProduct(Product product);
const Product& CurrentProduct();

}  // namespace pf
