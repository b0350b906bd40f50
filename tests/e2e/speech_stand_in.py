#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Qorvane contributors
"""A stand-in for speech-dispatcher that speaks nothing aloud: it answers the SSIP protocol on a
Unix socket, as a screen reader's speech library expects, and writes each text it is asked to
speak to a log, one line each ("SPEAK text", the SSML marks taken out), with "KEY"/"CHAR" for
keys and characters and "CANCEL" when speech is interrupted.
  speech_stand_in.py SOCKET LOG      prints "ready" once it listens"""

import html
import os
import re
import socket
import sys
import threading


class Server:
    def __init__(self, log_path):
        self.log = open(log_path, "a", encoding="utf-8", buffering=1)
        self.lock = threading.Lock()
        self.next_message = 0
        self.next_client = 0

    def write(self, line):
        with self.lock:
            self.log.write(line + "\n")

    def message_id(self):
        with self.lock:
            self.next_message += 1
            return self.next_message

    def serve(self, conn):
        with self.lock:
            self.next_client += 1
            client = self.next_client
        lines = conn.makefile("rb")

        def reply(*answer):
            conn.sendall(b"".join(line.encode("utf-8") + b"\r\n" for line in answer))

        data = None  # the lines of a text being received, after SPEAK
        for raw in lines:
            line = raw.rstrip(b"\r\n").decode("utf-8", "replace")
            if data is not None:
                if line != ".":
                    data.append(line[1:] if line.startswith("..") else line)
                    continue
                text = " ".join(html.unescape(re.sub(r"<[^>]*>", "", "\n".join(data))).split())
                if text:
                    self.write("SPEAK " + text)
                message = self.message_id()
                reply("225-%d" % message, "225 OK MESSAGE QUEUED")
                # Spoken at once: the events a client that waits for them needs.
                for code, event in ((701, "BEGIN"), (702, "END")):
                    reply("%d-%d" % (code, message), "%d-%d" % (code, client), "%d %s" % (code, event))
                data = None
                continue
            words = line.split(" ")
            command = words[0].upper()
            what = words[1].upper() if len(words) > 1 else ""
            if command == "SPEAK":
                data = []
                reply("230 OK RECEIVING DATA")
            elif command == "HISTORY":
                reply("245-%d" % client, "245 OK CLIENT ID SENT")
            elif command == "LIST" and what == "OUTPUT_MODULES":
                reply("250-stand-in", "250 OK MODULE LIST SENT")
            elif command == "LIST":
                reply("249-stand-in\tfr\tnone", "249 OK VOICE LIST SENT")
            elif command == "GET":
                reply("251-%s" % ("fr" if what == "LANGUAGE" else "0"), "251 OK GET RETURNED")
            elif command in ("CHAR", "KEY", "SOUND_ICON"):
                self.write(command + " " + " ".join(words[1:]))
                reply("225-%d" % self.message_id(), "225 OK MESSAGE QUEUED")
            elif command in ("CANCEL", "STOP"):
                self.write("CANCEL")
                reply("210 OK CANCELLED")
            elif command == "QUIT":
                reply("231 HAPPY HACKING")
                break
            else:  # SET and the like: every setting is taken
                reply("208 OK")
        conn.close()


def main():
    path, log_path = sys.argv[1], sys.argv[2]
    server = Server(log_path)
    listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    if os.path.exists(path):
        os.unlink(path)
    listener.bind(path)
    listener.listen(8)
    print("ready", flush=True)
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=server.serve, args=(conn,), daemon=True).start()


if __name__ == "__main__":
    main()
