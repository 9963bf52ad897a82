#pragma once
// The table of embedded resources a module carries, as tools/embed_resources generates it.
// Plain C layout: plug-ins and the resource library export it without linking anything of ours.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TamriskResource {
  const char* name;           /* resource name as written at build time ("Patex51", "Mes") */
  const char* type;           /* "BITMAP" (a packed DIB, no file header), "TEXT", ... */
  const unsigned char* data;
  size_t size;
} TamriskResource;

typedef struct TamriskResourceTable {
  uint32_t magic;             /* TAMRISK_RESOURCE_MAGIC */
  uint32_t count;
  const TamriskResource* entries;
} TamriskResourceTable;

#define TAMRISK_RESOURCE_MAGIC 0x31535254u /* "TRS1" */
/* The export every library with resources has. */
#define TAMRISK_RESOURCE_EXPORT "TamriskResources"
typedef const TamriskResourceTable* (*TamriskResourcesFn)(void);

#ifdef __cplusplus
}
#endif
