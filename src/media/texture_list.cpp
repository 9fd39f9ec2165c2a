/*
 * Turns pictures into device textures and hands out one shared texture per name and form. Both
 * public loaders go through Load, which builds a key, looks for a listed match and adds a link, or
 * else calls CreateTexture and puts a new node at the front of the list. Each successful load is
 * paired with one FreeTexture, since the link count alone decides when the device texture is
 * destroyed. The picture and texel buffers are members used by every creation, so loads on one
 * list must not run at the same time.
 */
#include "media/texture_list.h"

#include <algorithm>
#include <filesystem>

#include "media/images.h"
#include "platform/files.h"
#include "platform/log.h"

namespace {

// The name as a full path, with its letter case as requested.
std::string FullPath(std::string_view name) {
  std::error_code ec;
  auto p = std::filesystem::absolute(files::Normalize(name), ec);
  if (ec) return files::Normalize(name);
  // Collapses "." and ".." by text alone, so "gfx/../gfx/a.bmp" and "gfx/a.bmp" give one key and
  // share a texture.
  return p.lexically_normal().string();
}

}  // namespace

TTexture* TTextureList::LoadTexture(std::string_view fileName, std::string_view paletteFileName,
                                    bool premultiplied) {
  return Load({}, fileName, paletteFileName, premultiplied);
}

TTexture* TTextureList::LoadTextureFromArchive(std::string_view archiveFileName, std::string_view entryName,
                                               std::string_view paletteEntryName, bool premultiplied) {
  // Load takes an empty archive name to mean a loose file, so it is refused here.
  if (archiveFileName.empty()) return nullptr;
  return Load(archiveFileName, entryName, paletteEntryName, premultiplied);
}

TTexture* TTextureList::Load(std::string_view archiveFileName, std::string_view name,
                             std::string_view paletteName, bool premultiplied) {
  TTextureNode node;
  bool fromArchive = !archiveFileName.empty();
  node.Key = fromArchive ? FullPath(archiveFileName) + "_" + std::string(name) : FullPath(name);
  if (!paletteName.empty()) node.PaletteKey = fromArchive ? std::string(paletteName) : FullPath(paletteName);
  node.Premultiplied = premultiplied || AlphaTextures == 0;

  // A request with a palette skips the search and gets a node with a count of its own.
  if (node.PaletteKey.empty()) {
    for (auto& n : TextureList) {
      if (n.PaletteKey.empty() && n.Premultiplied == node.Premultiplied && n.Key == node.Key) {
        ++n.LinkCount;
        return n.Texture;
      }
    }
  }
  node.Texture = CreateTexture(archiveFileName, name, paletteName, premultiplied);
  // Returning before the node is listed means a failure is not remembered: the next request tries
  // the picture again.
  if (!node.Texture) return nullptr;
  node.LinkCount = 1;
  TextureList.push_front(std::move(node));
  return TextureList.front().Texture;
}

bool TTextureList::FreeTexture(TTexture*& tex) {
  if (!tex) return false;
  auto it = std::find_if(TextureList.begin(), TextureList.end(),
                         [&](const TTextureNode& n) { return n.Texture == tex; });
  if (it == TextureList.end()) return false;
  // After two loads of one name the count is 2: the first call leaves the texture alive at 1, the
  // second destroys it.
  if (--it->LinkCount <= 0) {
    Device.DestroyTexture(it->Texture);
    TextureList.erase(it);
  }
  tex = nullptr;
  return true;
}

TTexture* TTextureList::CreateTexture(std::string_view archiveFileName, std::string_view name,
                                      std::string_view paletteName, bool premultiplied) {
  bool keyAlpha = KeyAlpha != 0;
  // Every picture is loaded into the same picture and texel memory, kept from one
  // texture to the next.
  bool loaded = archiveFileName.empty()
                    ? LoadImageWithAlphaInto(picture_, name, paletteName, keyAlpha)
                    : LoadArchiveImageWithAlphaInto(picture_, archiveFileName, name, paletteName, keyAlpha);
  std::string what = archiveFileName.empty() ? std::string(name)
                                             : std::string(archiveFileName) + ":" + std::string(name);
  if (!loaded) {
    logging::Once("texture:" + what, "no texture for " + what);
    return nullptr;
  }
  bool premult = premultiplied || AlphaTextures == 0;
  CopyToTexture(picture_, premult, texels_);
  TTexture* tex = Device.CreateTexture(picture_.Width, picture_.Height, texels_.data(), premult);
  // The device keeps the texels: the picture's memory goes back at once.
  decltype(picture_.Pixels)().swap(picture_.Pixels);
  TexelBuffer().swap(texels_);
  if (!tex) logging::Once("texture:" + what, "the device cannot make a texture for " + what);
  return tex;
}

int32_t TTextureList::LinkCount(const TTexture* tex) const {
  for (const auto& n : TextureList)
    if (n.Texture == tex) return n.LinkCount;
  return 0;
}
