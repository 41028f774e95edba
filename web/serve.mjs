// Serves a folder of static files on 127.0.0.1, for the browser build.
// Usage: node web/serve.mjs FOLDER [PORT]   (PORT 0: any free port)
// Prints the address once it listens; tests import serve() instead.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".jsonl": "application/jsonl; charset=utf-8",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".svg": "image/svg+xml",
};

// The file a request path names inside root, or null when it points outside.
export function fileFor(root, requestPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(requestPath.split("?")[0]);
  } catch {
    return null;
  }
  if (decoded.includes("\0")) return null;
  const file = path.resolve(root, "." + path.posix.normalize("/" + decoded));
  if (file !== root && !file.startsWith(root + path.sep)) return null;
  return decoded.endsWith("/") ? path.join(file, "index.html") : file;
}

// `extra` maps request paths to texts served beside the folder (tests' scripts).
export function serve(folder, port = 0, extra = {}) {
  const root = path.resolve(folder);
  const server = createServer(async (request, response) => {
    const added = extra[request.url.split("?")[0]];
    if (added !== undefined && request.method === "GET") {
      response.writeHead(200, { "Content-Type": TYPES[path.extname(request.url)] || "text/plain" });
      response.end(added);
      return;
    }
    const file = fileFor(root, request.url);
    if (!file || request.method !== "GET") {
      response.writeHead(file ? 405 : 400).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        "Content-Type": TYPES[path.extname(file)] || "application/octet-stream",
        // The service worker decides what is kept; the HTTP cache must not hide a new build.
        "Cache-Control": "no-cache",
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => {
      const url = `http://127.0.0.1:${server.address().port}/`;
      resolve({
        url,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(done);
        }),
      });
    });
  });
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [folder, port] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs FOLDER [PORT]");
    process.exit(2);
  }
  const { url } = await serve(folder, Number(port || 8080));
  console.log(`Brick Volley is served at ${url} (Ctrl+C stops it)`);
}
