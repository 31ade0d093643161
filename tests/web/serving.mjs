// The scripts around the page: the server ./play --web runs (scripts/web-serve.py), which the
// browser tests load the page from, and what scripts/web-tools.sh finds missing.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const startMs = 20000;

// Starts scripts/web-serve.py on SITE (port 0: one the system picks, or PORT) with `options`;
// resolves once it says where it listens, with its origin, its stderr so far and a stop().
export function startServer(root, site, options = [], port = 0) {
  const server = spawn('python3', [path.join(root, 'scripts/web-serve.py'), site, String(port), ...options],
    { stdio: ['ignore', 'pipe', 'pipe'] });
  const said = { out: '', err: '' };
  server.stdout.on('data', (bytes) => { said.out += bytes; });
  server.stderr.on('data', (bytes) => { said.err += bytes; });
  const ended = new Promise((resolve) => server.on('exit', (status) => resolve(status)));
  const stop = async () => {
    server.kill('SIGINT');
    return ended;
  };
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      server.kill('SIGKILL');
      reject(new Error(`the server said nothing in ${startMs} ms: ${said.err}`));
    }, startMs);
    const listening = () => {
      const found = said.out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (found) {
        clearTimeout(timer);
        resolve({ origin: `http://127.0.0.1:${found[1]}`, said, stop, ended });
      }
    };
    server.stdout.on('data', listening);
    ended.then((status) => {
      clearTimeout(timer);
      resolve({ origin: null, said, stop, ended, status });
    });
  });
}

// A request as a browser sends it (or without gzip): its status, headers and body.
function fetchRaw(origin, wanted, acceptGzip) {
  return new Promise((resolve, reject) => {
    const request = http.request(`${origin}${wanted}`, {
      headers: acceptGzip ? { 'accept-encoding': 'gzip, deflate, br' } : {},
      timeout: startMs,
    }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(parts) }));
    });
    request.on('error', reject);
    request.on('timeout', () => request.destroy(new Error('no answer')));
    request.end();
  });
}

// Asks for a path exactly as written, dots and all (a URL object would tidy them away).
function fetchPath(origin, wanted) {
  const { hostname, port } = new URL(origin);
  return new Promise((resolve, reject) => {
    const request = http.request({ hostname, port, path: wanted, timeout: startMs }, (response) => {
      response.resume();
      response.on('end', () => resolve(response.statusCode));
    });
    request.on('error', reject);
    request.on('timeout', () => request.destroy(new Error('no answer')));
    request.end();
  });
}

export async function scriptChecks(check, root, site) {
  // A port another server holds: said at once, plainly, and no address is offered.
  const holder = http.createServer(() => {});
  await new Promise((resolve) => holder.listen(0, '127.0.0.1', resolve));
  const taken = holder.address().port;
  const refused = spawnSync('python3', [path.join(root, 'scripts/web-serve.py'), site, String(taken)],
    { encoding: 'utf8', timeout: startMs });
  holder.close();
  check(refused.status === 1 && /port \d+ of 127\.0\.0\.1 is taken/.test(refused.stderr) &&
    refused.stderr.includes('VELMO_WEB_PORT') && !`${refused.stdout}${refused.stderr}`.includes('http://'),
  `a taken port is told plainly, with the way to choose another: ${JSON.stringify(refused.stderr.trim())}`);

  const served = await startServer(root, site);
  check(served.origin !== null, `the server of ./play --web listens on 127.0.0.1 (${served.said.out.trim()})`);
  if (served.origin === null) {
    return;
  }
  try {
    // Every file of the site, compressed for a browser that takes gzip, whole for one that does not.
    let whole = 0;
    let packed = 0;
    const names = ['/', ...fs.readdirSync(site).filter((name) => name !== 'index.html').map((name) => `/${name}`)];
    for (const name of names) {
      const bytes = fs.readFileSync(path.join(site, name === '/' ? 'index.html' : name));
      const zipped = await fetchRaw(served.origin, name, true);
      const plain = await fetchRaw(served.origin, name, false);
      const unpacked = zipped.headers['content-encoding'] === 'gzip' ? zlib.gunzipSync(zipped.body) : null;
      check(zipped.status === 200 && unpacked !== null && unpacked.equals(bytes) &&
        plain.status === 200 && plain.headers['content-encoding'] === undefined && plain.body.equals(bytes),
      `${name} is served gzipped (${zipped.body.length} of ${bytes.length} bytes) where gzip is taken, whole where not`);
      whole += bytes.length;
      packed += zipped.body.length;
    }
    check(packed < whole / 2, `the whole site goes over the wire in ${(packed / 1e6).toFixed(2)} MB, not ${(whole / 1e6).toFixed(2)} MB`);
    // Nothing outside the site, however the name is written.
    const outside = ['/../README.md', '/%2e%2e/README.md', '/..%2fREADME.md', '/%2E%2E%2F%2E%2E%2Fplay',
      '//etc/passwd', '/.hidden', '/velmo.js/..', `/${'%2e%2e/'.repeat(8)}etc/passwd`];
    const hidden = path.join(site, '.hidden');
    fs.writeFileSync(hidden, 'not to be served');
    const answers = [];
    try {
      for (const name of outside) {
        answers.push(`${name} ${await fetchPath(served.origin, name)}`);
      }
    } finally {
      fs.rmSync(hidden, { force: true });
    }
    check(answers.every((answer) => answer.endsWith(' 404')), `no file outside the site is served: ${answers.join(', ')}`);
    check(served.said.err === '', `the server keeps quiet unless asked (${JSON.stringify(served.said.err)})`);
  } finally {
    await served.stop();
  }
  const logging = await startServer(root, site, ['--log']);
  if (logging.origin !== null) {
    await fetchRaw(logging.origin, '/', true);
    await logging.stop();
  }
  check(logging.said.err.includes('"GET / HTTP/1.1" 200'), 'with --log it prints a line for each request');

  // ./play --web with VELMO_SCORES_URL: the page's table.json names that table, whatever the
  // build's says; an address that is no table's is refused before anything is served.
  const table = 'http://127.0.0.1:8090/';
  const telling = await startServer(root, site, ['--table', table]);
  const told = telling.origin && await fetchRaw(telling.origin, '/table.json', false);
  if (telling.origin !== null) {
    await telling.stop();
  }
  check(told && told.status === 200 && told.headers['content-type'] === 'application/json' &&
    JSON.parse(told.body).table === table, `with --table URL the page is told its table (${told && told.body})`);
  const plain = JSON.parse(fs.readFileSync(path.join(site, 'table.json'), 'utf8'));
  check(plain.table === null, `built without VELMO_SCORES_URL, the page knows no table (${JSON.stringify(plain)})`);
  const wrongTables = ['ftp://127.0.0.1/', 'javascript:alert(1)', 'http://', 'http://a b/', ''].map((address) => {
    const run = spawnSync('python3', [path.join(root, 'scripts/web-serve.py'), site, '0', '--table', address],
      { encoding: 'utf8', timeout: startMs });
    return `${JSON.stringify(address)} ${run.status}${run.stdout.includes('http://') ? ' served' : ''}`;
  });
  check(wrongTables.every((answer) => answer.endsWith(' 2')), `an address that is no table's is refused: ${wrongTables.join(', ')}`);

  // Debian's nodejs comes without npm: with no npm on PATH, npm is among what is missing.
  const withoutNpm = fs.mkdtempSync(path.join(os.tmpdir(), 'velmo-no-npm-'));
  try {
    for (const name of fs.readdirSync('/usr/bin')) {
      if (name !== 'npm' && name !== 'npx') {
        fs.symlinkSync(path.join('/usr/bin', name), path.join(withoutNpm, name));
      }
    }
    const missing = (PATH) => spawnSync(path.join(root, 'scripts/web-tools.sh'), ['--missing'],
      { encoding: 'utf8', env: { ...process.env, PATH } }).stdout.split('\n').filter(Boolean);
    const found = missing(withoutNpm);
    const here = missing(process.env.PATH);
    check(found.includes('npm') && !here.includes('npm'),
      `scripts/web-tools.sh installs Debian's npm where there is none (${found.join(' ')}), and not beside one (${here.join(' ') || 'nothing'})`);
  } finally {
    fs.rmSync(withoutNpm, { recursive: true, force: true });
  }
}
