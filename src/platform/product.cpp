/*
 * Holds one process-wide product, built with its defaults on first use and replaced whole by
 * SetProduct.
 */
#include "platform/product.h"

#include <utility>

namespace pf {
namespace {
Product& Current() {
  static Product product;
  return product;
}
}  // namespace

void SetProduct(Product product) { Current() = std::move(product); }

const Product& CurrentProduct() { return Current(); }

}  // namespace pf
