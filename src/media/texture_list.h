// The shared texture list: textures made from pictures (loose files or archive
// entries) through a texture device, kept once per name with a link count, so that
// every object asking for the same sheet shares one texture.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "media/images.h"
#include "platform/texture.h"

class TTextureList {
 public:
  explicit TTextureList(ITextureDevice& device) : Device(device) {}
  // Releases the list's nodes only: textures never freed stay with the device.
  ~TTextureList() = default;
  TTextureList(const TTextureList&) = delete;
  TTextureList& operator=(const TTextureList&) = delete;

  // Loading switches. AlphaTextures 1: textures hold straight colour and alpha;
  // 0: colour premultiplied by alpha, colour only. KeyAlpha 1: pictures without an
  // alpha picture take their alpha from the colour key black; 0: fully opaque.
  uint8_t AlphaTextures = 1;
  uint8_t KeyAlpha = 1;

  // A shared texture of the picture (see LoadImageWithAlpha), or nullptr. A request
  // with a palette always makes a new texture; one without shares the texture
  // already loaded for the same name and form. `premultiplied` (or AlphaTextures
  // 0) loads the colour-only premultiplied form.
  TTexture* LoadTexture(std::string_view fileName, std::string_view paletteFileName = {},
                        bool premultiplied = false);
  // The same for an archive entry (and palette entry) of a data archive.
  TTexture* LoadTextureFromArchive(std::string_view archiveFileName, std::string_view entryName,
                                   std::string_view paletteEntryName = {}, bool premultiplied = false);
  // Drops one link; the last one destroys the texture. True when the texture was in
  // the list (the variable is then set to nullptr); false, changing nothing, for
  // nullptr or a texture not in the list.
  bool FreeTexture(TTexture*& tex);

  // A new texture not entered in the list, or nullptr: from the archive entry when
  // an archive name is given, else from the loose file.
  TTexture* CreateTexture(std::string_view archiveFileName, std::string_view name,
                          std::string_view paletteName, bool premultiplied = false);

  // The link count of a texture in the list (0 when it is not there), and the number
  // of textures held.
  int32_t LinkCount(const TTexture* tex) const;
  size_t Count() const { return TextureList.size(); }

 private:
  struct TTextureNode {
    TTexture* Texture = nullptr;
    std::string Key;         // full path, or archive full path + "_" + entry name
    std::string PaletteKey;  // the palette's full path or entry name; empty for none
    bool Premultiplied = false;
    int32_t LinkCount = 0;
  };

  TTexture* Load(std::string_view archiveFileName, std::string_view name, std::string_view paletteName,
                 bool premultiplied);

  ITextureDevice& Device;
  std::list<TTextureNode> TextureList;  // newest first
  Bitmap picture_;     // the picture being made into a texture
  TexelBuffer texels_;  // its texels
};
